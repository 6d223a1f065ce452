/*
 * Asks the user to pick one of the offered categories and returns its number. The constructor
 * builds the window and choose runs it modally, then turns the row picked back into a category
 * through the dialog's own copy of the offers. That works because the box and the copy keep the
 * same order.
 */
#include "category_choice_dialog.h"

#include "notes/undo_delete_texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CategoryChoiceDialog::CategoryChoiceDialog(const QString& prompt,
                                           const std::vector<Offered>& offered, QWidget* parent)
    : QDialog(parent), m_offered(offered) {
    setWindowTitle(kChooseCategoryCaption);
    setObjectName("frmChooseCategory");
    auto* label = new QLabel(prompt, this);
    label->setWordWrap(true);
    categoryBox = new QComboBox(this);
    categoryBox->setObjectName("cboCategory");
    // Only titles go into the box, so two offers with the same title are still told apart by their
    // row.
    for (const Offered& entry : offered)
        categoryBox->addItem(entry.title);
    label->setBuddy(categoryBox);
    okButton = new QPushButton("&OK", this);
    okButton->setObjectName("cmdOK");
    okButton->setDefault(true);
    cancelButton = new QPushButton("&Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(categoryBox);
    layout->addLayout(buttons);
    categoryBox->setFocus();
}

std::optional<int> CategoryChoiceDialog::choose(const QString& prompt,
                                                const std::vector<Offered>& offered,
                                                QWidget* parent) {
    CategoryChoiceDialog dialog(prompt, offered, parent);
    // Cancel, Escape and closing the window all end here with no choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int chosen = dialog.categoryBox->currentIndex();
    // With nothing offered the box has no current row and its index is -1, so OK then gives no
    // choice either.
    if (chosen < 0 || chosen >= int(dialog.m_offered.size()))
        return std::nullopt;
    // The row is not the category number: with categories 2 and 5 offered, row 1 gives 5.
    return dialog.m_offered[std::size_t(chosen)].category;
}
