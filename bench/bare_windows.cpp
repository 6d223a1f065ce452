// The idle benchmark's baseline: what sixteen plain Qt windows cost, each with a
// text editor holding a note-sized text. It shows them where the program shows
// its Control Center and its fifteen notes, titled as they are, so that the
// script focuses one the same way. Like the program's Control Center, its main
// window is hidden, with an icon in the tray in its place.

#include "idle_text.h"
#include "store_image.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>

#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<QPlainTextEdit*> windows;
    auto* main = new QPlainTextEdit;
    main->setWindowTitle(QStringLiteral("Bare"));
    main->setGeometry(200, 100, 400, 300);
    windows.push_back(main);
    for (int c = 1; c <= 3; ++c) {
        for (int n = 0; n < 5; ++n) {
            auto* note = new QPlainTextEdit;
            note->setWindowTitle(QString::fromStdString(bench::noteTitle({c, n})));
            QString text = QString::fromStdString(bench::noteText({c, n}, bench::kIdleTextLength));
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            note->setPlainText(text);
            note->setGeometry(10 + n * 240, 440 + (c - 1) * 200, 220, 160);
            windows.push_back(note);
        }
    }
    for (QPlainTextEdit* window : windows) {
        if (window != main)
            window->show();
    }
    QPixmap picture(32, 32);
    picture.fill(Qt::yellow);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.setToolTip(QStringLiteral("Bare"));
    tray.show();
    const int code = QApplication::exec();
    for (QPlainTextEdit* window : windows)
        delete window;
    return code;
}
