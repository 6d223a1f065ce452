#pragma once

#include "support/modal_dialogs.h"
#include "support/window_test.h"

#include <QStringList>

class ControlCenterWindow;
class CategoryDialog;

// A Control Center on screen with one tab per stored category, as start-up
// leaves it, and every command registered.
class CategoriesTest : public WindowTest {
protected:
    void start(const test_support::StoreImage& image);
    // Runs the Categories command and yields the dialog it shows.
    CategoryDialog* openSetup();
    QStringList tabs() const;
    static QStringList entries(const CategoryDialog* setup);
    // Runs `open`, which shows a modal dialog, and works that dialog with `act`
    // while it is up; whatever `act` leaves open is closed as its close box does.
    template <class Modal>
    void whileModal(const std::function<void()>& open, const std::function<void(Modal*)>& act) {
        bool shown = false;
        test_support::whenModalShows<Modal>([&](Modal* modal) {
            shown = true;
            act(modal);
            if (modal->isVisible())
                modal->reject();
        });
        open();
        settle();
        EXPECT_TRUE(shown) << "no dialog showed";
    }

    ControlCenterWindow* m_cc = nullptr;
};
