#pragma once

#include "commands/control_center.h"

#include <QPointer>

#include "preferences/apply_preferences.h"

#include <QDialog>
#include <QMap>
#include <QPixmap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class MultiLineTextBox;
class PictureBox;
class TabStrip;
} // namespace platform

// The design's `Setup`: the preferences dialog.
// The preferences dialog: two pages of one window, General Options and Fonts
// and Styles, switched by the tab strip. It reads the settings as it opens;
// Apply and Done store the preferences the user changed since (another
// computer's change of the others stays), and what the controls show for a
// stored value they cannot show, and put the display ones into force at
// once; until then the controls are the only copy of what the user chose. Colours are chosen by
// dragging a swatch onto one of the four colour targets. Modeless, and there is only one.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(ControlCenter& controlCenter, QWidget* parent = nullptr);

    platform::TabStrip* pageTabs;
    QGroupBox* generalPage;
    QGroupBox* fontsPage;
    QPushButton* applyButton; // Apply
    QPushButton* doneButton;  // Done

    // General Options.
    QCheckBox* showMenusBox;      // ShowMenus
    QCheckBox* autoSaveBox;       // AutoSave
    QCheckBox* redisplayNotesBox; // RedisplayNotes
    QCheckBox* showLogoBox;       // ShowLogo
    QCheckBox* trayOnMinimizeBox; // TrayOnMinimize
    QCheckBox* toolbarHintsBox;   // ToolbarHints
    // The toolbar size buttons by the size they stand for: 1 small, 2 large.
    QMap<store::ToolbarSize, QRadioButton*> toolbarSizeButtons;
    QPushButton* categoriesButton; // Categories...

    // Fonts and Styles.
    QLabel* listSampleLabel;
    QLabel* noteSampleLabel;
    QLabel* listBackColorLabel;
    QLabel* listForeColorLabel;
    QLabel* noteForeColorLabel;
    QLabel* noteBackColorLabel;
    // The colour targets: the list's background and text, a new note's
    // background and text. Each holds its colour as its own.
    platform::PictureBox* listBackColorTarget;
    platform::PictureBox* listForeColorTarget;
    platform::PictureBox* noteBackColorTarget;
    platform::PictureBox* noteForeColorTarget;
    // Hidden; they carry the pictures a dragged swatch takes on.
    QLabel* noDropPicture;
    QLabel* dropPicture;
    QPushButton* fontButton; // Font Size and Style
    // The samples: the note list's colours, and a new note's colours and font.
    platform::MultiLineTextBox* listSample;
    platform::MultiLineTextBox* noteSample;
    // The colour swatches by index: 0 and 11 to 21.
    QMap<int, platform::PictureBox*> swatches;

    // What the controls hold, as Apply stores it.
    Preferences chosenPreferences() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onTabClicked();
    void onApplyClicked();
    void onDoneClicked();
    void onCategoriesClicked();
    void onFontButtonClicked();
    void onSwatchPressed(int index);

private:
    void buildGeneralPage();
    void buildFontsPage();
    void buildSwatches(QWidget* frame);
    void loadGeneralPage();
    void loadFontsPage();
    // Escape typed on this control closes the dialog.
    bool escapeCloses(const QWidget* control) const;
    bool isColorTarget(const QWidget* widget) const;
    bool isSwatch(const QWidget* widget) const;
    // A swatch dragged over a place: its picture changes as the place says, and
    // the drag is answered with the action that shows that picture.
    void answerDrag(QDragMoveEvent* event);
    // Stores what the user changed and puts it into force; false when the
    // settings could not be written.
    bool applyChosen();

    // The picture a swatch shows as its drag starts.
    QPixmap m_sheetsPicture;
    QPointer<ControlCenter> m_controlCenter;
    // The preferences as the dialog showed them when it read the settings, or
    // as it last stored them.
    Preferences m_shown;
    // The stored values the controls could not show when the dialog read them.
    UnshownValues m_unshown;
};
