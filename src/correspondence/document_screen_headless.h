#pragma once
// A register as a script drives it: the record-screen fields and buttons, the category options,
// the attach and open buttons, the kind list "kind" and the phrase list "sentence". After
// "查詢" the same screen shows the search dialog (state "search": fields no, name, date1, date2,
// the category options, 確定 and 取消), and after a search with several hits the browse (state
// "list": the grid "temptst", " 列印報表" and "結束瀏覽"), until they close.

#include <memory>

#include "correspondence/document_screen_parts.h"
#include "forms/record_headless.h"

namespace go::correspondence {

class DocumentScreenHeadless final : public forms::RecordScreenHeadless {
public:
    explicit DocumentScreenHeadless(std::shared_ptr<DocumentScreenParts> parts);

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    void enter(const std::string& field) override;
    bool leave(const std::string& field) override;
    void key(const std::string& where, forms::ScreenKey k) override;
    void pick(const std::string& list, size_t index) override;
    std::string state() const override;
    std::string focus() const override;
    const xbase::Cursor* cursor(const std::string& name) const override;

protected:
    std::string maskOf(const forms::HeadlessField& field) const override;
    bool fieldShown(const std::string& field) const override;
    void run(forms::Button b) override;

private:
    std::vector<forms::HeadlessField> searchFields() const;
    std::vector<forms::HeadlessControl> searchControls();
    std::vector<forms::HeadlessControl> browseControls();

    DocumentScreen& m_screen;
};

}  // namespace go::correspondence
