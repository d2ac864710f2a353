/*
 * Turns the JSON text of a layout file into a checked Layout, stopping at the first fault with a
 * message that names the file and the place inside it. loadLayout reads the text and hands it to
 * parseLayout, which builds a JSON tree through RecordingSax and lets a Reader copy it entry by
 * entry into the layout structs, whose initial values serve as defaults. The order of reading
 * matters: the page gives the width the bands are held to, and the default font must be known
 * before the elements that start from it. checkReportFits then weighs a report's finished bands
 * against the page height.
 */
#include "platform/report_writer/layout_file.h"

#include "platform/base/file_system.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/text/cp950.h"

namespace go::report {
namespace {

using Json = nlohmann::json;

// A DOM builder that records where parsing stopped instead of throwing.
class RecordingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The false tells the base parser not to throw, so a syntax error comes back as a plain result
    // that parseLayout can turn into a Status.
    explicit RecordingSax(Json& j) : json_sax_dom_parser(j, false) {}
    // Hides the base class's handler of the same name; that works because sax_parse is a template
    // over the handler's own type and needs no virtual call. Returning false ends the parse, so
    // the position and token kept are those of the first error.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception&) {
        m_failed = true;
        m_position = position;
        m_token = lastToken;
        return false;
    }
    bool failed() const { return m_failed; }
    size_t position() const { return m_position; }
    const std::string& token() const { return m_token; }

private:
    bool m_failed = false;
    // Counted in bytes from the start of the text; parseLayout turns it into a line and a column.
    size_t m_position = 0;
    std::string m_token;
};

// Holds nothing but the file name for its messages. The reading methods share one contract: an
// absent entry is no fault and leaves `out` as the caller set it, so defaults are given by filling
// `out` beforehand. On a fault `out` may already be changed, so the caller has to give the layout
// up, as GO_TRY does here.
class Reader {
public:
    explicit Reader(std::string file) : m_file(std::move(file)) {}

    // With file a.rpt.json, place "detail.elements[2].w" and the message "a number is needed",
    // this gives "a.rpt.json: detail.elements[2].w: a number is needed".
    Status fault(const std::string& place, const std::string& msg) const {
        return invalid(m_file + ": " + place + ": " + msg);
    }

    // Every member of `obj` must be one of `known`, so a misspelt key is not silently ignored.
    Status onlyKeys(const Json& obj, const std::string& place,
                    std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) return fault(join(place, it.key()), "unknown entry");
        }
        return Status::ok();
    }

    // The root has the empty place, so its entries are named "font" and not ".font"; deeper ones
    // get a dot, as in "page.margins.top".
    static std::string join(const std::string& place, const std::string& key) {
        return place.empty() ? key : place + "." + key;
    }

    // `min` itself is allowed. Its default of 0 is what keeps lengths and positions from being
    // negative; the page offset passes its own lower bound because it may shift either way.
    Status number(const Json& obj, const std::string& place, const char* key, double& out,
                  double min = 0) const {
        // The test has to come first: reading a missing key from a const Json through [] is not
        // allowed by the library.
        if (!obj.contains(key)) return Status::ok();
        const Json& v = obj[key];
        if (!v.is_number()) return fault(join(place, key), "a number is needed");
        out = v.get<double>();
        if (out < min) return fault(join(place, key), "must not be below " + fmt(min));
        return Status::ok();
    }

    Status integer(const Json& obj, const std::string& place, const char* key, int& out,
                   int min) const {
        if (!obj.contains(key)) return Status::ok();
        const Json& v = obj[key];
        // The JSON type decides, not the value: 2 is taken, while 2.0 is stored as a
        // floating-point number and refused.
        if (!v.is_number_integer()) return fault(join(place, key), "a whole number is needed");
        out = v.get<int>();
        if (out < min) return fault(join(place, key), "must not be below " + std::to_string(min));
        return Status::ok();
    }

    Status boolean(const Json& obj, const std::string& place, const char* key, bool& out) const {
        if (!obj.contains(key)) return Status::ok();
        if (!obj[key].is_boolean()) return fault(join(place, key), "true or false is needed");
        out = obj[key].get<bool>();
        return Status::ok();
    }

    Status string(const Json& obj, const std::string& place, const char* key,
                  std::string& out) const {
        if (!obj.contains(key)) return Status::ok();
        if (!obj[key].is_string()) return fault(join(place, key), "text is needed");
        out = obj[key].get<std::string>();
        return Status::ok();
    }

    // Checks the type only and lets an absent entry pass, so callers still test contains() before
    // they read the object.
    Status object(const Json& obj, const std::string& place, const char* key) const {
        if (obj.contains(key) && !obj[key].is_object())
            return fault(join(place, key), "an object is needed");
        return Status::ok();
    }

    // Stream output drops trailing zeros, so messages say "210" and "215.9", where std::to_string
    // would give "210.000000".
    static std::string fmt(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

    // `out` comes in holding the font to inherit: the built-in default for the layout's own font,
    // the layout's font for an element. An element with {"bold": true} therefore keeps the
    // layout's family and size. The family is checked even when this entry leaves it out, which an
    // inherited one passes because it went through the same check or is the default.
    Status font(const Json& obj, const std::string& place, FontSpec& out) const {
        if (!obj.contains("font")) return Status::ok();
        const std::string p = join(place, "font");
        if (!obj["font"].is_object()) return fault(p, "an object is needed");
        const Json& f = obj["font"];
        GO_TRY(onlyKeys(f, p, {"family", "size", "bold", "italic"}));
        GO_TRY(string(f, p, "family", out.family));
        // Only fonts whose PDF text layer keeps every printed character are allowed.
        if (out.family != "AR PL UMing TW" && out.family != "AR PL UKai TW")
            return fault(join(p, "family"), "use \"AR PL UMing TW\" or \"AR PL UKai TW\"");
        GO_TRY(number(f, p, "size", out.size, 1));
        GO_TRY(boolean(f, p, "bold", out.bold));
        return boolean(f, p, "italic", out.italic);
    }

    // Without a "page" entry the initial values of PageSetup stand: 210 by 297 mm with margins of
    // 15 mm, which leaves 180 by 267 mm for content.
    Status page(const Json& root, PageSetup& out) const {
        if (!root.contains("page")) return Status::ok();
        GO_TRY(object(root, "", "page"));
        const Json& p = root["page"];
        GO_TRY(
            onlyKeys(p, "page", {"size", "width", "height", "orientation", "margins", "offset"}));
        std::string size;
        GO_TRY(string(p, "page", "size", size));
        if (size == "A4" || size.empty())
            out.width = 210, out.height = 297;
        else if (size == "A5")
            out.width = 148, out.height = 210;
        else if (size == "A3")
            out.width = 297, out.height = 420;
        else if (size == "B5")
            out.width = 182, out.height = 257;
        else if (size == "letter")
            out.width = 215.9, out.height = 279.4;
        else
            return fault("page.size", "unknown size \"" + size + "\"");
        // Read after the named size, so an explicit width or height replaces that side alone: "A5"
        // with "width": 100 gives 100 by 210 mm.
        GO_TRY(number(p, "page", "width", out.width, 10));
        GO_TRY(number(p, "page", "height", out.height, 10));
        std::string orientation;
        GO_TRY(string(p, "page", "orientation", orientation));
        if (orientation == "landscape") {
            // Swaps only a page that is taller than wide, so A4 becomes 297 by 210 while a size
            // already given as 300 by 200 stays as it is. "portrait" never swaps, so a wide page
            // given by its numbers remains wide.
            if (out.width < out.height) std::swap(out.width, out.height);
        } else if (!orientation.empty() && orientation != "portrait") {
            return fault("page.orientation", "\"portrait\" or \"landscape\" is needed");
        }
        GO_TRY(object(p, "page", "margins"));
        if (p.contains("margins")) {
            const Json& m = p["margins"];
            GO_TRY(onlyKeys(m, "page.margins", {"top", "bottom", "left", "right"}));
            GO_TRY(number(m, "page.margins", "top", out.top));
            GO_TRY(number(m, "page.margins", "bottom", out.bottom));
            GO_TRY(number(m, "page.margins", "left", out.left));
            GO_TRY(number(m, "page.margins", "right", out.right));
        }
        GO_TRY(object(p, "page", "offset"));
        if (p.contains("offset")) {
            const Json& o = p["offset"];
            GO_TRY(onlyKeys(o, "page.offset", {"x", "y"}));
            GO_TRY(number(o, "page.offset", "x", out.offsetX, -50));
            GO_TRY(number(o, "page.offset", "y", out.offsetY, -50));
        }
        // Has to wait until size, orientation and margins are all settled, since a swap changes
        // which side the left and right margins are taken from. Later code relies on both results
        // being above 0.
        if (out.contentWidth() <= 0 || out.contentHeight() <= 0)
            return fault("page.margins", "the margins leave no room on the page");
        return Status::ok();
    }

    // Reads one element and checks that it stays inside a band of the given size. `bandWidth` is
    // the width of one column for a detail band and of one label for a label layout.
    Status element(const Json& e, const std::string& place, const FontSpec& base, double bandWidth,
                   double bandHeight, Element& out) const {
        if (!e.is_object()) return fault(place, "an object is needed");
        // One list serves all kinds, so an entry that belongs to another kind, such as "expr" on a
        // box, passes here and is simply not read.
        GO_TRY(
            onlyKeys(e, place,
                     {"type", "x", "y", "w", "h", "x2", "y2", "text", "expr", "format", "align",
                      "wrap", "font", "line_width", "file", "when", "preview_only", "vertical"}));
        out.place = place;
        out.font = base;
        std::string type;
        GO_TRY(string(e, place, "type", type));
        if (type == "text")
            out.kind = ElementKind::Text;
        else if (type == "field")
            out.kind = ElementKind::Field;
        else if (type == "line")
            out.kind = ElementKind::Line;
        else if (type == "box")
            out.kind = ElementKind::Box;
        else if (type == "image")
            out.kind = ElementKind::Image;
        else
            return fault(join(place, "type"),
                         "\"text\", \"field\", \"line\", \"box\" or \"image\" is needed");
        GO_TRY(number(e, place, "x", out.x));
        GO_TRY(number(e, place, "y", out.y));
        GO_TRY(number(e, place, "w", out.w));
        GO_TRY(number(e, place, "h", out.h));
        GO_TRY(number(e, place, "line_width", out.lineWidth));
        GO_TRY(font(e, place, out.font));
        std::string align;
        GO_TRY(string(e, place, "align", align));
        if (align == "center")
            out.align = Align::Center;
        else if (align == "right")
            out.align = Align::Right;
        else if (!align.empty() && align != "left")
            return fault(join(place, "align"), "\"left\", \"center\" or \"right\" is needed");
        GO_TRY(boolean(e, place, "wrap", out.wrap));
        GO_TRY(boolean(e, place, "vertical", out.vertical));
        // Must follow the reading of "align" and "wrap", because it overrides both whatever the
        // file says.
        if (out.vertical) {
            out.wrap = true;  // a line holds one character
            out.align = Align::Center;
        }
        GO_TRY(string(e, place, "when", out.when));
        GO_TRY(boolean(e, place, "preview_only", out.previewOnly));
        if (out.kind == ElementKind::Text) {
            std::string utf8;
            GO_TRY(string(e, place, "text", utf8));
            bool lossless = true;
            // JSON holds UTF-8 while the layout keeps Big5 bytes. A character that cannot be
            // converted is refused here, so that it does not turn up changed on paper.
            out.text = text::encodeFromUtf8(utf8, &lossless);
            if (!lossless)
                return fault(join(place, "text"), "has a character that Big5 cannot hold");
        }
        if (out.kind == ElementKind::Field) {
            if (!e.contains("expr"))
                return fault(join(place, "expr"), "a field needs an expression");
            GO_TRY(string(e, place, "expr", out.expr));
            GO_TRY(string(e, place, "format", out.format));
        }
        if (out.kind == ElementKind::Image) {
            GO_TRY(string(e, place, "file", out.file));
            if (out.file.empty()) return fault(join(place, "file"), "an image needs a file");
        }
        if (out.kind == ElementKind::Line) {
            // The end defaults to the start plus w and h, and "x2" and "y2" then replace it
            // separately. With x 10, y 5 and w 40 the line runs from (10, 5) to (50, 5); adding
            // "y2": 8 moves its end to (50, 8).
            out.x2 = out.x + out.w;
            out.y2 = out.y + out.h;
            GO_TRY(number(e, place, "x2", out.x2));
            GO_TRY(number(e, place, "y2", out.y2));
            // A line may be drawn towards the left or upwards, so the larger coordinate of its two
            // ends is the one to test. Lines return before the size check below, since a level
            // line has no height and an upright one no width.
            const double right = std::max(out.x, out.x2), bottom = std::max(out.y, out.y2);
            if (right > bandWidth + 0.01 || bottom > bandHeight + 0.01)
                return fault(place, "the line goes outside its band");
            return Status::ok();
        }
        if (out.kind != ElementKind::Line && (out.w <= 0 || out.h <= 0))
            return fault(place, "needs a width \"w\" and a height \"h\" above 0");
        // Only the right and lower edges need a test, since number() already refuses x and y below
        // 0. The 0.01 mm lets through sums that miss the limit by rounding, as a column width from
        // a division easily does.
        if (out.x + out.w > bandWidth + 0.01)
            return fault(place, "ends at " + fmt(out.x + out.w) + " mm, beyond the width " +
                                    fmt(bandWidth) + " mm");
        if (out.y + out.h > bandHeight + 0.01)
            return fault(place, "ends at " + fmt(out.y + out.h) + " mm, below the band height " +
                                    fmt(bandHeight) + " mm");
        return Status::ok();
    }

    // Keeps the order of the list, which is also the order in which the layout engine puts the
    // items on the page. The index starts at 0, so the third element of the detail band is named
    // "detail.elements[2]".
    Status elements(const Json& obj, const std::string& place, const FontSpec& base, double width,
                    double height, std::vector<Element>& out) const {
        if (!obj.contains("elements")) return Status::ok();
        const std::string p = join(place, "elements");
        if (!obj["elements"].is_array()) return fault(p, "a list is needed");
        const Json& list = obj["elements"];
        for (size_t i = 0; i < list.size(); ++i) {
            Element e;
            GO_TRY(element(list[i], p + "[" + std::to_string(i) + "]", base, width, height, e));
            out.push_back(std::move(e));
        }
        return Status::ok();
    }

    // An absent band keeps `present` false and height 0, so checkReportFits can add heights up
    // without asking which bands exist.
    Status band(const Json& obj, const std::string& key, const std::string& place,
                const FontSpec& base, double width, Band& out) const {
        if (!obj.contains(key)) return Status::ok();
        const std::string p = join(place, key);
        if (!obj[key].is_object()) return fault(p, "an object is needed");
        const Json& b = obj[key];
        GO_TRY(onlyKeys(b, p, {"height", "elements"}));
        out.present = true;
        out.place = p;
        if (!b.contains("height")) return fault(join(p, "height"), "a band needs a height");
        // Read before the elements, because each of them is checked against this height.
        GO_TRY(number(b, p, "height", out.height, 0));
        return elements(b, p, base, width, out.height, out.elements);
    }

    std::string m_file;
};

}  // namespace

// Uses the declared heights, before a wrapping field makes a band grow. It needs the final
// rowsPerPage: while that is 0 the detail band is tested as a single row.
Status checkReportFits(const Layout& l) {
    const Reader r(l.file);
    const double body = l.page.contentHeight();
    const double frame = l.pageHeader.height + l.pageFooter.height;
    // `extra` is the height that has to share the page with the band. An absent band passes, as it
    // has no place to name and nothing to print.
    auto check = [&](const Band& b, double extra) -> Status {
        if (b.present && frame + extra + b.height > body + 0.01)
            return r.fault(b.place, "with the page header and footer it does not fit the page (" +
                                        Reader::fmt(frame + extra + b.height) + " of " +
                                        Reader::fmt(body) + " mm)");
        return Status::ok();
    };
    if (l.detail.present && l.detail.height <= 0)
        return r.fault(l.detail.place + ".height", "the detail band needs a height above 0");
    // The detail band alone first, so that a band too tall for any page is the one named.
    if (l.rowsPerPage > 0) {
        // The fixed number of rows must fit together with the tallest group header on the page.
        double headers = 0;
        // Adds up the headers of all group levels, because a page may open with one header of each
        // level above its rows.
        for (const auto& g : l.groups) headers += g.header.height;
        // With a body of 267 mm and 30 mm of page header and footer, 30 rows of 8 mm need 270 mm
        // and are refused, while 29 rows need 262 mm and fit.
        const double need = frame + headers + l.rowsPerPage * l.detail.height;
        if (need > body + 0.01)
            return r.fault("rows_per_page", std::to_string(l.rowsPerPage) +
                                                " detail rows with headers need " +
                                                Reader::fmt(need) + " mm, the page has " +
                                                Reader::fmt(body) + " mm");
    } else {
        GO_TRY(check(l.detail, 0));
    }
    // The title is tested with one detail row below it, and so are the group headers, which the
    // engine keeps with the first row of their group. The summary and the group footers may stand
    // on a page without a row, so they are tested alone.
    GO_TRY(check(l.title, l.detail.height));
    GO_TRY(check(l.summary, 0));
    for (const auto& g : l.groups) {
        GO_TRY(check(g.header, l.detail.height));
        GO_TRY(check(g.footer, 0));
    }
    return Status::ok();
}

Result<Layout> parseLayout(std::string_view text, const std::string& fileName) {
    Reader r(fileName);
    Json root;
    RecordingSax sax(root);
    const bool parsed = Json::sax_parse(text, &sax);
    if (!parsed || sax.failed()) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < std::min(sax.position(), text.size()); ++i) {
            if (text[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        }
        return invalid(fileName + ": line " + std::to_string(line) + ", column " +
                       std::to_string(column) + ": not valid JSON near '" + sax.token() + "'");
    }
    if (!root.is_object()) return r.fault("(top)", "the layout must be an object");

    Layout l;
    l.file = fileName;
    l.folder = parentOf(fileName);
    // The file name alone decides the kind; a name without this ending is read as a report.
    const bool labels = fileName.ends_with(".lbl.json");
    l.kind = labels ? LayoutKind::Labels : LayoutKind::Report;
    if (labels) {
        GO_TRY(r.onlyKeys(root, "", {"page", "font", "label", "elements"}));
    } else {
        GO_TRY(r.onlyKeys(root, "",
                          {"page", "font", "rows_per_page", "columns", "column_gap", "title",
                           "page_header", "groups", "detail", "page_footer", "summary"}));
    }
    GO_TRY(r.page(root, l.page));
    GO_TRY(r.font(root, "", l.font));
    const double width = l.page.contentWidth();

    if (labels) {
        if (!root.contains("label") || !root["label"].is_object())
            return r.fault("label", "a label layout needs \"label\" with its size and grid");
        const Json& g = root["label"];
        GO_TRY(r.onlyKeys(g, "label", {"width", "height", "columns", "rows", "gap_x", "gap_y"}));
        GO_TRY(r.number(g, "label", "width", l.label.width));
        GO_TRY(r.number(g, "label", "height", l.label.height));
        GO_TRY(r.integer(g, "label", "columns", l.label.columns, 1));
        GO_TRY(r.integer(g, "label", "rows", l.label.rows, 1));
        GO_TRY(r.number(g, "label", "gap_x", l.label.gapX));
        GO_TRY(r.number(g, "label", "gap_y", l.label.gapY));
        if (l.label.width <= 0 || l.label.height <= 0)
            return r.fault("label", "needs a width and a height above 0");
        // Gaps lie between labels, so there is one fewer than there are columns. Three columns of
        // 60 mm with gaps of 5 mm need 190 mm, too much for the 180 mm of a default page; without
        // gaps they just fit.
        const double across =
            l.label.columns * l.label.width + (l.label.columns - 1) * l.label.gapX;
        const double down = l.label.rows * l.label.height + (l.label.rows - 1) * l.label.gapY;
        if (across > width + 0.01)
            return r.fault("label", "the columns need " + Reader::fmt(across) +
                                        " mm, the page has " + Reader::fmt(width) + " mm");
        if (down > l.page.contentHeight() + 0.01)
            return r.fault("label", "the rows need " + Reader::fmt(down) + " mm, the page has " +
                                        Reader::fmt(l.page.contentHeight()) + " mm");
        // One label is treated as a band of its own, so the element checks hold each element
        // inside the label and the engine can place it like other bands.
        l.labelBand.present = true;
        l.labelBand.height = l.label.height;
        l.labelBand.place = "label";
        GO_TRY(r.elements(root, "", l.font, l.label.width, l.label.height, l.labelBand.elements));
        return l;
    }

    // rowsPerPage stays 0 in the named case, which elsewhere means as many rows as fit;
    // rowsPerPageName is what tells the two apart.
    if (root.contains("rows_per_page") && root["rows_per_page"].is_string()) {
        // Named: the count is read from the value of that name when the layout is compiled.
        GO_TRY(r.string(root, "", "rows_per_page", l.rowsPerPageName));
        if (l.rowsPerPageName.empty())
            return r.fault("rows_per_page", "a whole number or the name of a value is needed");
    } else {
        GO_TRY(r.integer(root, "", "rows_per_page", l.rowsPerPage, 0));
    }
    GO_TRY(r.band(root, "title", "", l.font, width, l.title));
    GO_TRY(r.band(root, "page_header", "", l.font, width, l.pageHeader));
    GO_TRY(r.integer(root, "", "columns", l.columns, 1));
    GO_TRY(r.number(root, "", "column_gap", l.columnGap));
    // Needed before the detail band is read, as its elements must fit one column. With 180 mm, 3
    // columns and a gap of 6 mm a column is (180 - 12) / 3 = 56 mm, and the engine moves on by 62
    // mm per column.
    const double columnWidth = (width - l.columnGap * (l.columns - 1)) / l.columns;
    if (columnWidth <= 0) return r.fault("column_gap", "the columns leave no room");
    GO_TRY(r.band(root, "detail", "", l.font, columnWidth, l.detail));
    GO_TRY(r.band(root, "page_footer", "", l.font, width, l.pageFooter));
    GO_TRY(r.band(root, "summary", "", l.font, width, l.summary));
    if (!l.detail.present) return r.fault("detail", "a report needs a detail band");
    if (root.contains("groups")) {
        if (!root["groups"].is_array()) return r.fault("groups", "a list is needed");
        const Json& groups = root["groups"];
        // The order of the list is the nesting, outermost group first: when a key changes, the
        // engine closes that group and the ones after it, then opens them again.
        for (size_t i = 0; i < groups.size(); ++i) {
            const std::string p = "groups[" + std::to_string(i) + "]";
            const Json& gj = groups[i];
            if (!gj.is_object()) return r.fault(p, "an object is needed");
            GO_TRY(r.onlyKeys(gj, p,
                              {"name", "expr", "new_page", "repeat_header", "header", "footer"}));
            Group g;
            g.place = p;
            GO_TRY(r.string(gj, p, "name", g.name));
            GO_TRY(r.string(gj, p, "expr", g.expr));
            if (g.expr.empty()) return r.fault(p + ".expr", "a group needs an expression");
            GO_TRY(r.boolean(gj, p, "new_page", g.newPage));
            GO_TRY(r.boolean(gj, p, "repeat_header", g.repeatHeader));
            GO_TRY(r.band(gj, "header", p, l.font, width, g.header));
            GO_TRY(r.band(gj, "footer", p, l.font, width, g.footer));
            l.groups.push_back(std::move(g));
        }
    }
    // Group bands are read at the full content width and placed at the left margin without a
    // column shift, so they have no place among rows that run down in columns.
    if (l.columns > 1 && !l.groups.empty())
        return r.fault("columns", "a report in columns cannot have groups");
    if (!l.rowsPerPageName.empty()) return l;  // checked when the count is known
    GO_TRY(checkReportFits(l));
    return l;
}

// The path is passed on as the file name, so its ending picks the kind of layout, its folder is
// where images are looked for, and messages show it. A missing file is told apart from one that
// exists but cannot be read.
Result<Layout> loadLayout(FileSystem& fs, const std::string& path) {
    if (!fs.exists(path)) return notFound(path + ": no such layout file");
    auto text = readWholeFile(fs, path);
    if (!text) return text.status();
    return parseLayout(*text, path);
}

// Tries the report ending first, so a report wins when both kinds exist under the same name. The
// result is empty when neither is found.
std::string findLayout(FileSystem& fs, const std::string& dir, const std::string& name) {
    for (const char* suffix : {".rpt.json", ".lbl.json"}) {
        std::string path = findIgnoringCase(fs, dir, name + suffix);
        if (!path.empty()) return path;
    }
    return {};
}

}  // namespace go::report
