#pragma once

#include "commands/control_center.h"
#include "notes/retitle_note.h"
#include "platform/title_dialog.h"

#include <QPointer>

#include <optional>

class QPushButton;

// The design's `NewTitle`: the dialog that retitles notes.
// The modal dialog that gives new titles to the notes selected in the Control
// Center's list, one after another, lowest first. The list's selection is its
// queue: a note leaves it, deselected, when it is retitled (Apply) or passed over
// (Next). Next is disabled while only one note is left, so the last one is
// retitled or left by closing the dialog.
class RetitleDialog : public platform::TitleDialog {
    Q_OBJECT
public:
    explicit RetitleDialog(ControlCenter& controlCenter, QWidget* parent = nullptr);

    QPushButton* applyButton;
    QPushButton* nextButton;

private slots:
    void onApplyClicked();
    void onNextClicked();

private:
    // titleBox shows the first selected note's title as the store holds it;
    // Next is disabled when it is the only one left.
    void showFirstSelected();

    QPointer<ControlCenter> m_controlCenter;
    // The note at the head of the queue as it was read when it was shown.
    std::optional<NoteAsRead> m_shown;
};
