#include "categories_fixture.h"

#include "categories/category_commands.h"
#include "categories/category_setup.h"
#include "categories/category_texts.h"
#include "control_center/cc.h"
#include "control_center/cc_commands.h"
#include "control_center/command_map.h"
#include "notes/note_commands.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QListWidget>

using test_support::StoreImage;

void CategoriesTest::start(const StoreImage& image) {
    writeStore(image);
    registerControlCenterCommands();
    registerNoteCommands();
    registerCategoryCommands();
    m_cc = new CC;
    connectControlCenter(m_cc);
    m_cc->Category->setTabCaption(1, QString::fromLatin1(image.categoryTitle(1)));
    for (int c = 2; c <= image.categoryCount(); ++c)
        m_cc->Category->addTab(c, QString::fromLatin1(image.categoryTitle(c)));
    m_cc->TBLarge->show();
    platform::setWindowRectTwips(m_cc, {1200, 900, 6345, 4000});
    m_cc->show();
    m_cc->Category->selectTab(1);
    settle();
}

CategorySetup* CategoriesTest::openSetup() {
    runCommand(Command::Categories);
    settle();
    return platform::findLoadedWindow<CategorySetup>(kCategorySetupCaption);
}

QStringList CategoriesTest::tabs() const {
    QStringList captions;
    for (int c = 1; c <= m_cc->Category->tabCount(); ++c)
        captions << m_cc->Category->tabCaption(c);
    return captions;
}

QStringList CategoriesTest::entries(const CategorySetup* setup) {
    QStringList texts;
    for (int i = 0; i < setup->CategoryList->count(); ++i)
        texts << setup->CategoryList->item(i)->text();
    return texts;
}
