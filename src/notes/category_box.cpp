/*
 * Builds an editable box of category titles and ties it to the Control Center in both directions:
 * a pick in the box selects a tab, and the Control Center's signals change the box. Categories
 * count from 1 and box entries from 0, so the code shifts by one wherever it passes between them.
 */
#include "category_box.h"

#include "commands/control_center.h"
#include "store/category_files.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

void showCurrentCategory(QComboBox* box, const ControlCenter& controlCenter) {
    // Category 1 is entry 0. Setting the index from code does not emit activated, so this does not
    // select the tab again.
    box->setCurrentIndex(controlCenter.CurrentCategory() - 1);
}

} // namespace

QComboBox* makeCategoryBox(ControlCenter& controlCenter, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName("CategoryList");
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The connections below live as long as the box, so the box's own handlers check this pointer,
    // which clears itself if the Control Center goes first.
    const QPointer<ControlCenter> cc(&controlCenter);
    QObject::connect(box, &QComboBox::activated, box, [cc](int index) {
        if (cc)
            cc->selectCategory(index + 1);
    });
    // textEdited comes from the user's typing and not from text set by code, so putting the title
    // back does not call this again.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box, cc] {
        if (cc)
            showCurrentCategory(box, *cc);
    });
    QObject::connect(&controlCenter, &ControlCenter::currentCategoryChanged, box, [box](int c) {
        box->setCurrentText(QString::fromStdString(store::ReadCategoryTitle(c)));
    });
    return box;
}

void fillCategoryBox(QComboBox* box, const ControlCenter& controlCenter) {
    const int count = store::ReadCategoryCount();
    for (int i = 1; i <= count; ++i) {
        const std::string title = store::ReadCategoryTitle(i);
        if (!title.empty())
            box->addItem(QString::fromStdString(title));
    }
    showCurrentCategory(box, controlCenter);
}

void followCategoryChanges(QComboBox* box, const ControlCenter& controlCenter) {
    const ControlCenter* cc = &controlCenter;
    QObject::connect(cc, &ControlCenter::categoryAdded, box,
                     [box](int, const QString& title) { box->addItem(title); });
    QObject::connect(cc, &ControlCenter::categoryRenamed, box,
                     [box, cc](int c, const QString& title) {
                         box->setItemText(c - 1, title);
                         // The box's text part shows the title of the current category.
                         if (cc->CurrentCategory() == c)
                             box->setEditText(title);
                     });
    // Removing category 2 takes out entry 1; the entries after it move up by one, as the category
    // numbers do.
    QObject::connect(cc, &ControlCenter::categoryRemoved, box,
                     [box](int c) { box->removeItem(c - 1); });
}
