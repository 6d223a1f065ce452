#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;

namespace platform {
class MultiLineTextBox;
class StatusBar;
} // namespace platform

// A note's own window: its caption is the note's title, its text box holds the
// note's text in the note's font and colours. It writes the whole note back
// whenever it becomes active, stops being active, or closes.
class Pad : public QWidget {
    Q_OBJECT
public:
    explicit Pad(QWidget* parent = nullptr);

    platform::MultiLineTextBox* STextBox;
    platform::StatusBar* InfoBar;
    // The dirty mark: "SaveMe!" while typing waits for the auto-save.
    QLabel* SaveNeeded;
    QLabel* CatNumber;
    QLabel* PadNumber;

    // The note the window shows: its category and note number change together.
    void setNoteIdentity(int category, int note);
    int categoryNumber() const;
    // Closes the window as the program does, storing the given open flag.
    void closeWithOpenFlag(std::int16_t openFlag);
    int noteNumber() const;

    QString fontName() const;
    float fontSize() const;
    bool fontBold() const;
    bool fontItalic() const;
    void setFontName(const QString& name);
    void setFontSize(float points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTextChanged();
    void onInfoBarPanelClicked(int panel);

private:
    void onActivate();
    void onDeactivate();
    void layoutTextBox();

    bool m_closed = false;
    std::optional<std::int16_t> m_closingOpenFlag;
};
