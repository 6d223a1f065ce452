#pragma once

#include <QDialog>

class QLabel;

// The design's `About`: the about box.
// The about box: the program's logo and its version. Always shown modal, with
// no buttons; the user closes it with its close box.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* logo;
    QLabel* versionLabel;
};

// Shows a new about box, centred on the screen, and waits until it is closed.
void ShowAboutBox();
