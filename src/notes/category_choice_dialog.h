#pragma once

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QPushButton;

// A window of this program's own, beyond the design's: the small modal dialog
// that asks which category a note brought back by Undo Delete is to go into
// ("Bringing Back Jotlet..."): a prompt, a box of the categories offered, OK
// and Cancel.
class CategoryChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Offered {
        int category;
        QString title;
    };
    CategoryChoiceDialog(const QString& prompt, const std::vector<Offered>& offered,
                         QWidget* parent = nullptr);

    // The category chosen, or nothing when the dialog was cancelled.
    static std::optional<int> choose(const QString& prompt, const std::vector<Offered>& offered,
                                     QWidget* parent);

    QComboBox* categoryBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    std::vector<Offered> m_offered;
};
