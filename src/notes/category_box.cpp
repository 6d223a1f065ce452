#include "category_box.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "platform/tab_strip.h"
#include "store/category_files.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

void showCurrentCategory(QComboBox* box) {
    if (CC* cc = controlCenter())
        box->setCurrentIndex(cc->CurrentCategory() - 1);
}

} // namespace

QComboBox* makeCategoryBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName("CategoryList");
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box, &QComboBox::activated, box, [](int index) {
        if (CC* cc = controlCenter())
            cc->Category->selectTab(index + 1);
    });
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                     [box] { showCurrentCategory(box); });
    return box;
}

void fillCategoryBox(QComboBox* box) {
    const int count = store::ReadCategoryCount();
    for (int i = 1; i <= count; ++i) {
        const std::string title = store::ReadCategoryTitle(i);
        if (!title.empty())
            box->addItem(QString::fromStdString(title));
    }
    showCurrentCategory(box);
}
