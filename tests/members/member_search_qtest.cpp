// 查詢 and 異動查詢 of the member screen open the search and the change query as modal dialogs;
// on an empty register 確定 asks whether to go on, and No closes the dialog.
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "member_window_fixture.h"
#include "members/member_screen_view.h"
#include "members/member_search_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/pick_list.h"

using namespace go;
using namespace go::testing_support;

class MemberSearchTest : public MemberWindowFixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void searchOpensAsAModalDialog() {
        addMember("0005");
        QCOMPARE(runDialogOf<members::MemberSearchDialog>(
                     forms::Button::Search,
                     [](auto& d) {
                         d.controller().setText(members::MemberSearchScreen::Field::fromNumber,
                                                "1");
                     }),
                 1);
        QCOMPARE(m_dialogs->messages().back().text, std::string("＊　查無相關資料,是否繼續?　＊"));
    }

    // The category field shows its pick list; Down goes into it and Enter picks, which fills
    // the field and moves on to 執業地址.
    void categoryPickListBesideItsField() {
        using F = members::MemberSearchScreen::Field;
        addMember("0005");
        std::string picked, shownInEntry;
        bool shown = false, movedOn = false;
        QVERIFY(whileOpen<members::MemberSearchDialog>(
            forms::Button::Search, [&](members::MemberSearchDialog& d) {
                d.entry(F::bsep)->setFocus();
                shown = QTest::qWaitFor([&] { return d.categoryList()->isVisible(); }, 5000);
                QTest::keyClick(d.entry(F::bsep), Qt::Key_Down);
                QTest::keyClick(d.categoryList(), Qt::Key_Return);
                picked = text::rtrim(d.controller().categories().at(0));
                shownInEntry = text::rtrim(d.entry(F::bsep)->storedValue());
                movedOn = QTest::qWaitFor(
                    [&] { return d.entry(F::baddr)->hasFocus() && !d.categoryList()->isVisible(); },
                    5000);
            }));
        QVERIFY(shown);
        QVERIFY(!picked.empty());
        QCOMPARE(shownInEntry, picked);
        QVERIFY(movedOn);
    }

    void changeQueryOpensAsAModalDialog() {
        QCOMPARE(runDialogOf<members::ChangeQueryDialog>(
                     std::nullopt,
                     [](auto& d) {
                         d.controller().setText(members::ChangeQueryScreen::Field::number, "1");
                     }),
                 1);
        QCOMPARE(m_dialogs->messages().back().caption, std::string("找不到記錄"));
    }

private:
    // Presses the member screen's button, runs `check` on the modal dialog of type D it opens,
    // then closes the dialog; whether such a dialog was seen.
    template <typename D, typename Check>
    bool whileOpen(forms::Button b, Check check) {
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        if (view == nullptr) return false;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            seen = true;
            check(*dialog);
            dialog->reject();
        });
        view->button(b)->click();
        return seen;
    }

    // A member written into c03 before the member screen opens.
    void addMember(const char* indx) {
        xbase::Engine engine(FileSystem::real(), {false});
        xbase::Workspace ws(engine);
        auto h = ws.use(m_dir, "c03", "c03");
        QVERIFY(h.isOk());
        QVERIFY((*h)->setBuffering(xbase::Buffering::Row).isOk());
        QVERIFY((*h)->appendBlank().isOk());
        QVERIFY((*h)->putString("indx", indx).isOk());
        QVERIFY((*h)->putString("name", big5("王小明")).isOk());
        QVERIFY((*h)->putLogical("del_flag", false).isOk());
        QVERIFY((*h)->write().isOk());
    }

    // Presses the member screen's button (異動查詢 without one), finds the modal dialog of type
    // D, fills it in with `prepare` and presses 確定 in it with No as the answer; how many such
    // dialogs were seen.
    template <typename D, typename Prepare>
    int runDialogOf(std::optional<forms::Button> b, Prepare prepare) {
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        if (view == nullptr) return -1;
        int seen = 0;
        m_dialogs->answerNext(ui::Answer::No);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            ++seen;
            prepare(*dialog);
        });
        QPushButton* p = b ? view->button(*b) : view->changeQueryButton();
        QTimer::singleShot(50, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            for (QPushButton* ok : dialog->template findChildren<QPushButton*>())
                if (ok->text() == QString::fromUtf8("確定")) ok->click();
            if (dialog->isVisible()) dialog->reject();
        });
        p->click();
        return seen;
    }
};

QTEST_MAIN(MemberSearchTest)
#include "member_search_qtest.moc"
