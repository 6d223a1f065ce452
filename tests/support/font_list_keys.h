#pragma once

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test_support {

// How a keyboard user chooses in a font dialog's lists: Tab into the list (its
// first entry becomes the current one, not yet chosen), then keys. Both font
// dialogs take what the keys choose as they take a click. A dialog opened with
// a font the system lacks at 12 points changes its sample with every case.
struct FontListKeys {
    const char* name;
    // "List1" (font names) or "List2" (sizes).
    const char* list;
    std::function<void(QListWidget*)> press;
    // The entry the keys land on, read from the list's own entries.
    std::function<QString(const QListWidget*)> chosen;
    // For a size: the whole points the sample and the font take; 0 for a name.
    int points;
};

inline void tabInto(QListWidget* list) {
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

inline std::vector<FontListKeys> fontListKeys() {
    const auto keys = [](std::vector<Qt::Key> pressed) {
        return [pressed](QListWidget* list) {
            tabInto(list);
            for (const Qt::Key key : pressed)
                QTest::keyClick(list, key);
        };
    };
    const auto typed = [](const QString& text) {
        return [text](QListWidget* list) {
            tabInto(list);
            QTest::keyClicks(list, text);
        };
    };
    const auto entry = [](const char* text) {
        return [text](const QListWidget*) { return QString(text); };
    };
    const auto lastEntry = [](const QListWidget* list) {
        return list->item(list->count() - 1)->text();
    };
    const auto firstEntry = [](const QListWidget* list) { return list->item(0)->text(); };
    return {
        {"End in the sizes", "List2", keys({Qt::Key_End}), entry("20"), 20},
        {"Down in the sizes", "List2", keys({Qt::Key_Down}), entry("8.25"), 8},
        {"End, Up in the sizes", "List2", keys({Qt::Key_End, Qt::Key_Up}), entry("18"), 18},
        {"typed 9. in the sizes", "List2", typed("9."), entry("9.5"), 10},
        {"End, Home in the sizes", "List2", keys({Qt::Key_End, Qt::Key_Home}), entry("8"), 8},
        {"End in the names", "List1", keys({Qt::Key_End}), lastEntry, 0},
        {"End, Home in the names", "List1", keys({Qt::Key_End, Qt::Key_Home}), firstEntry, 0},
        // The initial of the last name: the first name after the current one
        // that starts with it, which is the first in the list so named.
        {"a typed letter in the names", "List1",
         [](QListWidget* list) {
             tabInto(list);
             QTest::keyClicks(list, list->item(list->count() - 1)->text().left(1).toLower());
         },
         [](const QListWidget* list) {
             const QString initial = list->item(list->count() - 1)->text().left(1);
             for (int k = 1; k < list->count(); ++k) {
                 if (list->item(k)->text().startsWith(initial, Qt::CaseInsensitive))
                     return list->item(k)->text();
             }
             return QString();
         },
         0},
    };
}

// Presses the keys in the dialog's list and checks that the choice is taken as a
// click takes it: the entry selected, the dialog's box and its sample. Returns
// the entry chosen; Enter in the list then presses OK.
template <class Dialog> QString chooseWithKeys(Dialog* dialog, const FontListKeys& keys) {
    auto* list = dialog->template findChild<QListWidget*>(keys.list);
    EXPECT_NE(list, nullptr);
    if (!list)
        return {};
    keys.press(list);
    const QString chosen = keys.chosen(list);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(list->selectedItems().value(0) ? list->selectedItems().value(0)->text() : "", chosen);
    if (keys.points == 0) {
        EXPECT_EQ(dialog->fontNameBox->text(), chosen);
        EXPECT_EQ(dialog->sampleBox->font().family(), chosen);
    } else {
        EXPECT_EQ(dialog->fontSizeBox->text(), chosen);
        EXPECT_EQ(dialog->sampleBox->font().pointSizeF(), keys.points);
    }
    QTest::keyClick(list, Qt::Key_Return);
    return chosen;
}

} // namespace test_support
