/*
 * Puts a Control Center on screen over a store image and reads back what its tabs and the category
 * dialog show. start comes first: openSetup relies on the commands it registers, and tabs reads
 * the window it creates.
 */
#include "categories_fixture.h"

#include "categories/category_commands.h"
#include "categories/category_dialog.h"
#include "categories/category_texts.h"
#include "commands/command_map.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/note_commands.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/text_form.h"
#include "support/control_center_controls.h"

#include <QListWidget>

using namespace test_support;

using test_support::StoreImage;

void CategoriesTest::start(const StoreImage& image) {
    // The store is written before the window exists, so nothing the window or the commands read
    // can predate the test's image.
    writeStore(image);
    m_cc = new ControlCenterWindow;
    registerControlCenterCommands(*m_cc);
    registerNoteCommands(*m_cc);
    registerCategoryCommands(*m_cc);
    connectControlCenter(*m_cc);
    // The tabs as the start shows the stored titles.
    const auto shown = [&](int c) {
        return QString::fromStdString(
            store::textOfStoredForm(image.categoryTitle(c).toStdString()));
    };
    // The strip already has tab 1, which just takes its caption; the loop adds tabs from 2 on, so
    // an image with one category adds none.
    categoryTabs(m_cc)->setTabCaption(1, shown(1));
    for (int c = 2; c <= image.categoryCount(); ++c)
        categoryTabs(m_cc)->addTab(c, shown(c));
    largeToolbar(m_cc)->show();
    platform::setWindowRectTwips(m_cc, {1200, 900, 6345, 4000});
    m_cc->show();
    categoryTabs(m_cc)->selectTab(1);
    settle();
}

CategoryDialog* CategoriesTest::openSetup() {
    runCommand(Command::Categories);
    settle();
    return platform::findLoadedWindow<CategoryDialog>(kCategorySetupCaption);
}

QStringList CategoriesTest::tabs() const {
    QStringList captions;
    // Tabs count from 1, unlike the list rows in entries, which count from 0.
    for (int c = 1; c <= categoryTabs(m_cc)->tabCount(); ++c)
        captions << categoryTabs(m_cc)->tabCaption(c);
    return captions;
}

QStringList CategoriesTest::entries(const CategoryDialog* setup) {
    QStringList texts;
    for (int i = 0; i < setup->categoryList->count(); ++i)
        texts << setup->categoryList->item(i)->text();
    return texts;
}
