#pragma once

#include "commands/control_center.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace platform {
class MultiLineTextBox;
class SingleLineTextBox;
class TabStrip;
} // namespace platform

// The design's `NewJotlet`: the new-note dialog.
// The dialog where the user writes new notes into the Control Center's current
// category. It stays open after each Apply, so several notes can be written in a
// row, and closes by itself once the category is full.
class NewNoteDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewNoteDialog(ControlCenter& controlCenter, QWidget* parent = nullptr);

    platform::TabStrip* tabs;
    platform::SingleLineTextBox* titleBox;
    platform::MultiLineTextBox* textBox;
    QComboBox* categoryBox;
    QPushButton* applyButton;
    QPushButton* doneButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onApplyClicked();
    void onDoneClicked();
    void onReminderChanged();

private:
    void applyDefaultLook();
    // Whether the category can take one more note; when it cannot, says so.
    bool hasRoomFor(const ControlCenter& controlCenter, int category) const;
    // Stores the entry as a new note; false when the store refused it.
    bool writeNote(ControlCenter& controlCenter, int category);

    QPointer<ControlCenter> m_controlCenter;
};
