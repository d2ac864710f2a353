#include "income/income_screens_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "income/income_screen_view.h"
#include "income/income_search_view.h"

namespace go::income {
namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void click(IncomeScreenView& view, forms::Button b) {
    if (QPushButton* p = view.button(b)) p->click();
    settle();
}

// Puts the focus in a field and types `text` there as the user would.
void typeInto(IncomeScreenView& view, const std::string& field, const std::string& text) {
    ui::MaskedEntry* e = view.entry(field);
    if (e == nullptr) return;
    e->setFocus(Qt::TabFocusReason);
    // Offscreen windows may not be active; the focus-in event is what the screen reacts to.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(e, &in);
    for (char c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(e, &press);
    }
    settle();
}

void driveIncomeScreenStates(IncomeScreenView& view,
                             const std::function<void(const std::string&)>& shoot) {
    click(view, forms::Button::Append);
    shoot("adding");
    if (view.controller().memberLink()) {
        typeInto(view, "indx", "00");
        shoot("pick_list_number");
        // A fresh receipt, so the number typed above is not left half done.
        click(view, forms::Button::Cancel);
        click(view, forms::Button::Append);
        typeInto(view, "company", "");
        shoot("pick_list_name");
    }
    click(view, forms::Button::Cancel);
    click(view, forms::Button::Bottom);
    click(view, forms::Button::Modify);
    shoot("modifying");
    click(view, forms::Button::Cancel);

    // The search screen, pictured inside the work area (a modal dialog stands outside it).
    if (QMdiArea* area = areaOf(&view)) {
        IncomeSearch search = view.newSearch();
        auto* dialog = new IncomeSearchDialog(search);
        QMdiSubWindow* sub = area->addSubWindow(dialog);
        sub->show();
        sub->move((area->width() - sub->width()) / 2, (area->height() - sub->height()) / 3);
        settle();
        shoot("search");
        area->removeSubWindow(dialog);
        delete sub;
        delete dialog;
        settle();
    }

    // Every receipt: the browse screen of the payer search.
    IncomeSearch search = view.newSearch();
    search.ok();
    if (ui::ScreenWindow* browse = view.actOn(search)) {
        settle();
        shoot("browse");
        if (auto* b = qobject_cast<IncomeBrowseView*>(browse)) b->finish();
        settle();
    }
}

}  // namespace

void registerIncomeScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addScreen("income_m", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(
            openIncomeScreen(program.engine, program.dataDir, dialogs, program.clock),
            [](auto parts) { return new IncomeScreenView(std::move(parts)); });
    });
    registry.addShots("income_m", [](ui::ScreenWindow& screen, const auto& shoot) {
        if (auto* income = qobject_cast<IncomeScreenView*>(&screen))
            driveIncomeScreenStates(*income, shoot);
    });
}

}  // namespace go::income
