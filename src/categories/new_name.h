#pragma once

#include <QDialog>

class CategorySetup;
class QLabel;
class QPushButton;

namespace platform {
class SingleLineTextBox;
}

// The modal dialog that gives the category selected in the category dialog a
// new title; its number, notes and files stay as they are. A title another
// computer gave the category since the category dialog read it stays: the user
// is told and the dialog closes.
class NewName : public QDialog {
    Q_OBJECT
public:
    explicit NewName(CategorySetup* setup);

    QLabel* Label1;
    platform::SingleLineTextBox* CategoryTitle;
    QPushButton* Command3; // Finish

private slots:
    void onFinishClicked();

private:
    void RenameCategory();

    CategorySetup* m_setup;
};
