#pragma once

#include "notes/notes_fixture.h"
#include "support/qt_print.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class QListWidget;

// The Control Center on screen, as for the note tests, and a folder tree standing
// in for the drives: the drive "disk", which holds the home folder disk/home/ann,
// and the drive "usb". Every folder of the tree can be entered by any user.
class TransferTest : public NotesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the tree, such as "disk/home/ann/letter.txt".
    QString inTree(const QString& relative) const;
    QString disk() const { return inTree("disk"); }
    QString usb() const { return inTree("usb"); }
    QString home() const { return inTree("disk/home/ann"); }
    // Writes a file (making its folders), or makes a folder, inside the tree.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    void makeFolder(const QString& relative) const;
    QByteArray readFile(const QString& relative) const;
    // The drives the lists know: the tree's own, or others.
    void setDrives(const QStringList& drives) const;

    // What a user does in the lists, through mouse and keys.
    static void clickRow(QListWidget* list, int row);
    static void clickRow(QListWidget* list, const QString& text);
    static void doubleClickRow(QListWidget* list, const QString& text);
    static void clickBelowRows(QListWidget* list);
    static QStringList rows(const QListWidget* list);

    QTemporaryDir m_tree;
};
