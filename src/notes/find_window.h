#pragma once

#include "notes/note_search.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class SingleLineTextBox;
}

// The window that finds notes by their words: as the words are typed, it lists
// every note of every category that holds them all, with its category, its title
// and the line around the match. Enter or a double click opens the listed note
// with its first match selected. One at a time; it stays open while the user
// works elsewhere.
class FindWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindWindow(QWidget* parent = nullptr);

    platform::SingleLineTextBox* wordsBox;
    QTreeWidget* foundList;

    // The columns of foundList.
    enum Column { CategoryColumn, TitleColumn, LineColumn };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onWordsChanged();
    void onItemDoubleClicked(QTreeWidgetItem* item);

private:
    void openFound(const QTreeWidgetItem* item);

    QStringList m_words;
};

// Shows the find window, or brings the open one forward.
void ShowFindWindow();
