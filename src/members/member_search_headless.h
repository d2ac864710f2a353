#pragma once
// The search msear1, the change query msear2 and the browse mbrow1 as a script drives them. The
// search and the change query stand on their own: the search's result set is the cursor
// "temptst" and a single member found is reported as the cursor "moved" (its record number);
// the browse opens over the whole register, as the member screen's 列印 would hand over every
// member, and shows its rows as the list "temptst" with every button, option and dialog as a
// control. Prints lay the layout out without a window.

#include <memory>
#include <optional>

#include "forms/headless_screen.h"
#include "members/member_search_parts.h"

namespace go::members {

class SearchHeadless final : public forms::HeadlessScreen {
public:
    explicit SearchHeadless(std::shared_ptr<SearchParts> parts,
                            std::shared_ptr<xbase::Cursor> found,
                            std::shared_ptr<xbase::Cursor> moved);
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
    bool editing() const override { return false; }
    const xbase::Cursor* cursor(const std::string& name) const override;

private:
    std::shared_ptr<SearchParts> m_parts;
    std::shared_ptr<xbase::Cursor> m_found, m_moved;
};

class ChangeQueryHeadless final : public forms::HeadlessScreen {
public:
    explicit ChangeQueryHeadless(std::shared_ptr<ChangeQueryParts> parts)
        : m_parts(std::move(parts)) {}
    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string&) override { return true; }
    void pick(const std::string& list, size_t index) override;
    std::string state() const override;
    std::string focus() const override;
    bool editing() const override { return false; }

private:
    std::shared_ptr<ChangeQueryParts> m_parts;
};

class BrowseHeadless final : public forms::HeadlessScreen {
public:
    explicit BrowseHeadless(std::shared_ptr<BrowseParts> parts) : m_parts(std::move(parts)) {}
    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string&) override { return true; }
    void pick(const std::string& list, size_t index) override;
    std::string state() const override { return "browse"; }
    std::string focus() const override { return {}; }
    bool editing() const override { return false; }
    const xbase::Cursor* cursor(const std::string& name) const override;

private:
    std::shared_ptr<BrowseParts> m_parts;
};

}  // namespace go::members
