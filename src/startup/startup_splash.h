#pragma once

#include <QWidget>

class QLabel;

namespace platform {
class Timer;
}

// The design's `Startup`: the splash window that runs the start-up.
// The splash window: a dialog frame without a title bar. It drives the start-up through three
// one-shot timers: the first loads the Control Center hidden and sets it up from the store (writing
// the store on the very first run), the second reopens the notes left open at the last exit, the
// third shows the Control Center and closes the splash window.
class StartupSplash : public QWidget {
    Q_OBJECT
public:
    explicit StartupSplash(QWidget* parent = nullptr);

    QLabel* logo;
    QLabel* versionLabel;
    QLabel* statusLabel;
    platform::Timer* loadTimer;
    platform::Timer* reopenNotesTimer;
    platform::Timer* finishTimer;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onLoadTimer();
    void onReopenNotesTimer();
    void onFinishTimer();

private:
    void load();
    void setStatus(const QString& text);
    void showPerShowLogo();
    void createStore();
    void setUpControlCenter();
    // Runs a step that needs the Control Center; when it fails the tray control is
    // installed and the phase goes on with the next step.
    template <typename Step> void stepNeedingControlCenter(Step&& step);
    void InstallTrayControl();

    bool m_ending = false;
    bool m_finished = false;
};
