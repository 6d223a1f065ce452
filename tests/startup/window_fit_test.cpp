// Every text of every window shows whole in the control it is laid out in: run at
// scale 1 and on screens at twice the pixels (see CMakeLists.txt).
#include "support/window_test.h"

#include "every_window.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "commands/command_map.h"
#include "commands/control_center_access.h"
#include "control_center/about_box.h"
#include "control_center/control_center_window.h"
#include "notes/note_font_dialog.h"
#include "notes/note_window.h"
#include "notes/retitle_dialog.h"
#include "platform/loaded_windows.h"
#include "platform/timer.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "startup/startup_splash.h"
#include "support/control_center_controls.h"
#include "transfer/export_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <optional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

QString named(const QWidget* control) {
    return QString("%1 '%2'").arg(control->objectName().isEmpty()
                                      ? QString(control->metaObject()->className())
                                      : control->objectName());
}

QString sizeText(QSize size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// Where `text` needs more room than `room` (one line each, as the controls
// show them), what it needs.
std::optional<QString> overflow(const QFontMetrics& metrics, const QString& text, QRect room,
                                int flags = 0) {
    const QSize needed = metrics.size(flags, text);
    // The line's height with its descenders, not only the letters' ink.
    const QSize line(needed.width(), std::max(needed.height(), metrics.height()));
    if (line.width() <= room.width() && line.height() <= room.height())
        return std::nullopt;
    return QString("needs %1 in %2").arg(sizeText(line), sizeText(room.size()));
}

QRect labelRoom(const QLabel* label) {
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

int labelFlags(const QLabel* label) {
    return label->buddy() ? Qt::TextShowMnemonic : 0;
}

// Where a label's text is drawn: its one line, aligned in the label.
QRect labelTextRect(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return label->rect();
    const QFontMetrics metrics(label->font());
    QSize line = metrics.size(labelFlags(label), label->text());
    line.setHeight(std::max(line.height(), metrics.height()));
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), line,
                               labelRoom(label));
}

QStringList labelMisfits(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    const QRect room = labelRoom(label);
    const int flags = labelFlags(label);
    // Measured on one line: a label that has to wrap is one that does not fit.
    if (const auto why = overflow(QFontMetrics(label->font()), label->text(), room, flags))
        return {named(label).arg(label->text()) + ": " + *why};
    return {};
}

QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

QStringList pushButtonMisfits(const QPushButton* button) {
    const QStyleOptionButton option = buttonOption(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (const auto why =
            overflow(button->fontMetrics(), button->text(), room, Qt::TextShowMnemonic))
        return {named(button).arg(button->text()) + ": " + *why};
    return {};
}

// A check box or option button: its box drawn whole inside it, its caption beside it.
QStringList checkMisfits(const QAbstractButton* button, QStyle::SubElement indicator,
                         QStyle::SubElement contents) {
    const QStyleOptionButton option = buttonOption(button);
    const QString name = named(button).arg(button->text());
    QStringList misfits;
    const QRect box = button->style()->subElementRect(indicator, &option, button);
    if (!button->rect().contains(box))
        misfits << QString("%1: its box %2 at %3,%4 leaves the control's %5")
                       .arg(name, sizeText(box.size()))
                       .arg(box.x())
                       .arg(box.y())
                       .arg(sizeText(button->size()));
    const QRect room = button->style()->subElementRect(contents, &option, button);
    if (const auto why =
            overflow(button->fontMetrics(), button->text(), room, Qt::TextShowMnemonic))
        misfits << name + ": " + *why;
    return misfits;
}

QStringList groupBoxMisfits(const QGroupBox* frame) {
    if (frame->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.rect = frame->rect();
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    if (frame->rect().contains(title))
        return {};
    return {named(frame).arg(frame->title()) + ": its title leaves the frame"};
}

QStringList tabMisfits(const QTabBar* tabs) {
    QStringList misfits;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->rect().contains(tabs->tabRect(i)))
            misfits << named(tabs).arg(tabs->tabText(i)) + ": the tab leaves its strip";
    }
    return misfits;
}

QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return control->accessibleName();
}

// A control drawn whole stands inside the control that holds it.
QStringList outsideHolder(const QWidget* control, QRect drawn, const QString& name) {
    const QWidget* holder = control->parentWidget();
    const QRect inHolder = drawn.translated(control->pos());
    if (holder->rect().contains(inHolder))
        return {};
    return {QString("%1: drawn at %2,%3 %4 in the %5 that holds it")
                .arg(name)
                .arg(inHolder.x())
                .arg(inHolder.y())
                .arg(sizeText(inHolder.size()), sizeText(holder->size()))};
}

// Every control a window lays out, on every page, hidden pages too; a control
// hidden on purpose (a hidden label, a page's drag picture) shows nothing.
QStringList misfitsIn(QWidget* window) {
    QStringList misfits;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isHidden() || control->isWindow())
            continue;
        QStringList found;
        if (auto* label = qobject_cast<QLabel*>(control))
            found = labelMisfits(label);
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            found = checkMisfits(check, QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents);
        else if (auto* option = qobject_cast<QRadioButton*>(control))
            found = checkMisfits(option, QStyle::SE_RadioButtonIndicator,
                                 QStyle::SE_RadioButtonContents);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            found = pushButtonMisfits(button);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            found = groupBoxMisfits(frame);
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            found = tabMisfits(tabs);
        else
            continue;
        // A label's text is what shows of it; of the others, the whole control.
        const auto* label = qobject_cast<QLabel*>(control);
        const QRect drawn = label ? labelTextRect(label) : control->rect();
        found << outsideHolder(control, drawn, named(control).arg(captionOf(control)));
        misfits << found;
    }
    return misfits;
}

} // namespace

class WindowFitTest : public WindowTest {
protected:
    // Opens every window as a person would, one after the other, and checks each.
    void walkEveryWindow();

    static void expectAllFits(QWidget* window, const char* what) {
        ASSERT_NE(window, nullptr) << what;
        EXPECT_EQ(misfitsIn(window).join('\n').toStdString(), "") << what;
    }
};

TEST_F(WindowFitTest, TheSplashWindowShowsEachStatusWhole) {
    // The first start shows the splash window with its longest texts.
    QPointer<StartupSplash> splash = new StartupSplash;
    expectAllFits(splash, "while loading");
    EXPECT_EQ(splash->statusLabel->text(), "Starting Dederuv...");
    ASSERT_TRUE(splash->loadTimer->tickNow());
    EXPECT_EQ(splash->statusLabel->text(), "Dederuv is creating settings...");
    expectAllFits(splash, "first phase");
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    EXPECT_EQ(splash->statusLabel->text(), "Loading Dederuv Control Center");
    expectAllFits(splash, "second phase");
}

void WindowFitTest::walkEveryWindow() {
    writeStore(StoreImage()
                   .set(Setting::CCWidth, 6345)
                   .set(Setting::CCHeight, 4000)
                   .set(Setting::TrayOnMinimize, 0)
                   .addCategory("Home")
                   .addNotes(1, {"Milk", "Call Ann"}));
    auto* splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    noteList(cc)->setCurrentRow(0);

    forEveryWindow(cc, settle,
                   [](const char* name, QWidget* window) { expectAllFits(window, name); });
}

TEST_F(WindowFitTest, EveryControlOfEveryWindowShowsItsTextWhole) {
    walkEveryWindow();
}

// A desktop whose own font is wider and taller than the dialogs were laid out
// for (a desktop's usual 10 or 11 points) changes nothing in them.
TEST_F(WindowFitTest, TheWindowsFitOnADesktopWithALargerFont) {
    const QFont platformFont = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 11));
    walkEveryWindow();
    QApplication::setFont(platformFont);
}
