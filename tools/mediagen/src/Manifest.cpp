/*
 * Turns JSON manifest text into a Manifest of checked entries, gathering every problem it meets
 * instead of stopping at the first. loadManifest reads one file or a whole folder and hands each
 * text to parseManifestText, which gives each top-level list to its own parse function. Those
 * functions read an entry through a Reader, which records problems with their place in the file
 * and remembers whether the entry failed; only entries without a problem are added to the
 * Manifest. All readers write to one shared problem list, and loadManifest throws it as a
 * ManifestError if it holds anything. The path helpers bring media paths to one form, so the rest
 * can compare them as plain text.
 */
#include "Manifest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vantrel::mediagen {

using nlohmann::json;

namespace {

// Puts the newline between lines and none after the last: {"a", "b"} gives "a\nb". parseFiles adds
// the closing newline itself.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

// Collects problems for one entry, prefixed with where it is.
class Reader {
public:
    // Keeps a reference to the problem list, so the list must outlive the Reader. `where` is
    // copied into every message, so it should already name the file, the section and the index.
    Reader(std::vector<std::string>& problems, std::string where)
        : mProblems(problems), mWhere(std::move(where)) {}

    // Records and carries on: nothing is thrown, so a caller can go on checking and report several
    // problems of one entry in a single run. Clearing `ok` is what later keeps the entry out of
    // the manifest.
    void fail(const std::string& message) { mProblems.push_back(mWhere + ": " + message); ok = false; }

    // Makes a misspelt key a problem instead of a setting that is silently ignored. A key newly
    // read by a parse function must also be added to the list it passes here, or entries using it
    // are refused.
    void allowOnly(const json& obj, std::initializer_list<const char*> keys) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
                fail("unknown key \"" + it.key() + "\" (known keys: " + list + ")");
            }
        }
    }

    // Returns an empty string when the key is absent, when it has the wrong type and when it is
    // really empty; only `ok` and the problem list tell these apart. A required string must be
    // present and not empty.
    std::string string(const json& obj, const char* key, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) fail(std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string()) { fail(std::string("\"") + key + "\" must be a string"); return {}; }
        if (required && it->get<std::string>().empty()) fail(std::string("\"") + key + "\" is empty");
        return it->get<std::string>();
    }

    // Takes whole and fractional numbers alike. An empty result means absent or of the wrong type,
    // and only the second is a problem, so a range check by the caller should run only on a value
    // that is there.
    std::optional<double> number(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        if (!it->is_number()) { fail(std::string("\"") + key + "\" must be a number"); return std::nullopt; }
        return it->get<double>();
    }

    // Stricter than number(): the JSON must be written as a whole number, so 12 is taken and 12.0
    // is refused.
    std::optional<int> integer(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        if (!it->is_number_integer()) { fail(std::string("\"") + key + "\" must be a whole number"); return std::nullopt; }
        return it->get<int>();
    }

    // `absent` is the value for a missing key only. A value of the wrong type gives false whatever
    // the default, which does no harm because the failure keeps the entry out.
    bool boolean(const json& obj, const char* key, bool absent = false) {
        auto it = obj.find(key);
        if (it == obj.end()) return absent;
        if (!it->is_boolean()) { fail(std::string("\"") + key + "\" must be true or false"); return false; }
        return it->get<bool>();
    }

    // A string or a list of strings.
    std::vector<std::string> lines(const json& obj, const char* key) {
        // An absent key gives an empty list without a problem, so callers that need lines must
        // test for that themselves. One item that is not a string discards the items already read.
        std::vector<std::string> out;
        auto it = obj.find(key);
        if (it == obj.end()) return out;
        if (it->is_string()) { out.push_back(it->get<std::string>()); return out; }
        if (it->is_array()) {
            for (const auto& v : *it) {
                if (!v.is_string()) { fail(std::string("\"") + key + "\" must hold only strings"); return {}; }
                out.push_back(v.get<std::string>());
            }
            return out;
        }
        fail(std::string("\"") + key + "\" must be a string or a list of strings");
        return out;
    }

    // Names (of pictures, of touch areas): a string or a list of strings, none empty.
    std::vector<std::string> names(const json& obj, const char* key) {
        // An empty list passes, whether the key is absent or holds []; only an empty name inside
        // it is a problem. The list is returned even then, and `ok` carries the failure.
        std::vector<std::string> out = lines(obj, key);
        if (std::any_of(out.begin(), out.end(), [](const std::string& n) { return n.empty(); }))
            fail(std::string("\"") + key + "\" holds an empty name");
        return out;
    }

    // Both "absent" and "wrong" come back as no value. Callers that need a size therefore report
    // it missing only while `ok` is still true, so that a malformed size is not reported a second
    // time as missing.
    std::optional<Size> size(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        // The tests run from left to right, so the two items are looked at only once the value is
        // known to be an array of exactly two.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) {
            fail(std::string("\"") + key + "\" must be [width, height] in whole pixels");
            return std::nullopt;
        }
        Size s{(*it)[0].get<int>(), (*it)[1].get<int>()};
        if (s.width < 1 || s.height < 1 || s.width > 4096 || s.height > 4096) {
            fail(std::string("\"") + key + "\" must be between 1x1 and 4096x4096, not " +
                 std::to_string(s.width) + "x" + std::to_string(s.height));
            return std::nullopt;
        }
        return s;
    }

    // [left, top, right, bottom] in whole pixels, left < right and top < bottom.
    std::optional<std::array<int, 4>> corners(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return std::nullopt;
        // `good` also stops the loop below, so no item is read from a value that is not a list of
        // four, and get<int>() runs only on whole numbers.
        bool good = it->is_array() && it->size() == 4;
        for (size_t i = 0; good && i < 4; ++i) good = (*it)[i].is_number_integer() && (*it)[i].get<int>() >= 0;
        // Both comparisons are strict, so a box has at least one pixel each way: [10, 20, 110, 60]
        // is 100 wide and 40 high, while [10, 20, 10, 60] is refused.
        if (good && (*it)[0].get<int>() < (*it)[2].get<int>() && (*it)[1].get<int>() < (*it)[3].get<int>())
            return std::array<int, 4>{(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
        fail(std::string("\"") + key + "\" must be [left, top, right, bottom] in whole pixels, left < right and top < bottom");
        return std::nullopt;
    }

    // Reads "path", brings it to the form relative to the media folder and checks its ending.
    // Returns an empty string on failure, with the problem already recorded. An empty `extensions`
    // list takes any ending, which parseFiles relies on.
    std::string mediaPath(const json& obj, std::initializer_list<const char*> extensions) {
        std::string raw = string(obj, "path", true);
        // string() has already reported a path that is missing, empty or of the wrong type, so no
        // second problem is added.
        if (raw.empty()) return {};
        std::string reason;
        std::string path = normaliseMediaPath(raw, reason);
        if (path.empty()) { fail("path \"" + raw + "\": " + reason); return {}; }
        if (extensions.size() > 0) {
            // extensionOf gives lower case, so the names in `extensions` must be lower case and
            // without a dot. A path ending in ".PNG" then matches "png", while the path itself
            // keeps its capitals.
            std::string ext = extensionOf(path);
            bool found = false;
            std::string list;
            for (const char* e : extensions) {
                found = found || ext == e;
                list += std::string(list.empty() ? "." : ", .") + e;
            }
            if (!found) { fail("path \"" + raw + "\" must end in " + list); return {}; }
        }
        return path;
    }

    // The line drawings of a picture ("lines"); each problem is named by its place in the list.
    std::vector<LineShape> shapes(const json& obj) {
        std::vector<LineShape> out;
        auto it = obj.find("lines");
        if (it == obj.end()) return out;
        if (!it->is_array()) { fail("\"lines\" must be a list of shapes"); return out; }
        // Counts every item, refused ones too, so the number in a message is the item's place in
        // the JSON list and not its place in the result.
        int index = 0;
        for (const auto& e : *it) {
            // A nested Reader gives each shape its own `ok` and a longer place name, yet writes to
            // the same problem list. Its failure does not reach this Reader by itself, so the else
            // branch below clears `ok` here; without that, a picture would be accepted with a
            // shape missing.
            Reader r(mProblems, mWhere + ": lines[" + std::to_string(index++) + "]");
            LineShape shape;
            if (r.shape(e, shape)) out.push_back(std::move(shape));
            else ok = false;
        }
        return out;
    }

    // A label's title: absent (the name in words), a text, or "" (the label is its lines alone).
    std::optional<std::string> title(const json& obj) {
        // Presence is tested first because string() returns an empty text for an absent key, which
        // would look the same as a title written as "".
        if (!obj.contains("title")) return std::nullopt;
        return string(obj, "title", false);
    }
    // Works on values already read, so it has to run after the title, the label flag and the text
    // lines. An empty title passes only when there are text lines to make up the label.
    void titleAndLabel(const std::optional<std::string>& title, bool label, const std::vector<std::string>& text) {
        if (title && !label) fail("a picture without a label (\"label\": false) takes no \"title\"");
        if (title && title->empty() && text.empty()) fail("an empty \"title\" leaves a label of its \"text\" lines, and there are none (\"label\": false draws none)");
    }

    // A text box lies inside its picture.
    void textBoxInside(const std::optional<std::array<int, 4>>& box, Size size) {
        // Only the right and bottom edges need a test, since corners() has already ensured that
        // left and top are not negative and lie before them. They may equal the picture's size: on
        // a 100x50 picture, [0, 0, 100, 50] covers all of it.
        if (box && ((*box)[2] > size.width || (*box)[3] > size.height))
            fail("\"textBox\" reaches past the picture's " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }

    // "label": false leaves no room for label text; "outline" belongs to an overlay.
    void labelAndOutline(const json& obj, bool label, const std::vector<std::string>& text, bool overlay) {
        if (!label && !text.empty()) fail("a picture without a label (\"label\": false) takes no \"text\"");
        // Tests whether the key is written, not its value, so even "outline": true is refused on
        // an opaque picture although true is also the default.
        if (obj.contains("outline") && !overlay) fail("\"outline\" belongs to an overlay (an opaque picture has a border)");
    }

    // "beneath" and "answers" speak of a label's words: a picture without one takes neither.
    void namedLabel(const json& obj, bool label) {
        for (const char* key : {"beneath", "answers"})
            if (obj.contains(key) && !label) fail(std::string("a picture without a label (\"label\": false) takes no \"") + key + "\"");
    }

    // Starts true and is only ever cleared, here by fail() and from outside when a nested Reader
    // failed. It covers the whole entry, so a parse function tests it last, just before adding the
    // entry.
    bool ok = true;

private:
    // Reads one item of "lines" into `shape`. It returns early only where nothing more can be
    // checked: not an object, no single kind, or an unreadable value. After that every check runs,
    // and the result is this Reader's `ok`, so the caller must give each shape a new Reader.
    bool shape(const json& e, LineShape& shape) {
        if (!e.is_object()) { fail("must be an object"); return false; }
        allowOnly(e, {"arms", "marks", "ring", "hexagon", "box", "text", "area", "name", "turn", "centre", "radius", "from", "to",
                      "twist", "width", "size", "colour", "faint", "beneath", "answers"});
        const std::pair<const char*, LineShape::Kind> kinds[] = {{"arms", LineShape::Kind::Arms},
                                                                 {"marks", LineShape::Kind::Marks},
                                                                 {"ring", LineShape::Kind::Ring},
                                                                 {"hexagon", LineShape::Kind::Hexagon},
                                                                 {"box", LineShape::Kind::Box},
                                                                 {"text", LineShape::Kind::Text},
                                                                 {"area", LineShape::Kind::Area}};
        // Points at the key found first. A second kind key ends the reading, because one shape has
        // one kind and the key that names it also holds its value. The key is used again below to
        // fetch that value.
        const char* kind = nullptr;
        for (const auto& [key, k] : kinds) {
            if (!e.contains(key)) continue;
            if (kind) { fail(std::string("give one of \"arms\", \"marks\", \"ring\", \"hexagon\", \"box\", \"text\" and \"area\", not both \"") + kind + "\" and \"" + key + "\""); return false; }
            kind = key;
            shape.kind = k;
        }
        if (!kind) { fail("give one of \"arms\" (sides), \"marks\" (angles), \"ring\" (radii), \"hexagon\" (edges), \"box\" (corners), \"text\" (words) or \"area\" (corners, with its \"name\")"); return false; }
        if (!valueText(e[kind], shape.value)) { fail(std::string("\"") + kind + "\" must be a text, a number, true/false or a list of them"); return false; }
        // Checks that a key belongs to the shape's kind. It looks only for the key's presence, so
        // a setting that would have no effect is reported instead of being dropped, and reading
        // can go on afterwards.
        auto only = [&](const char* key, bool allowed, const char* owner) {
            if (e.contains(key) && !allowed) fail(std::string("\"") + key + "\" belongs to " + owner);
        };
        const bool hexagon = shape.kind == LineShape::Kind::Hexagon, marks = shape.kind == LineShape::Kind::Marks;
        const bool text = shape.kind == LineShape::Kind::Text, area = shape.kind == LineShape::Kind::Area;
        const bool cornered = shape.kind == LineShape::Kind::Box || area;
        only("name", area, "an area (the words in its box)");
        if (area) shape.name = string(e, "name", true); // what lies there
        only("turn", hexagon, "a hexagon");
        only("radius", hexagon, "a hexagon (a ring's radii are its value, marks reach \"from\" and \"to\")");
        only("from", marks, "marks");
        // Lines have a width; filled boxes and words do not. The message is chosen here because a
        // text is pointed to "size" instead, while a box or an area has no line to widen.
        only("width", !cornered && !text, text ? "lines (a text has a \"size\")" : "lines (a box or an area is filled)");
        only("size", text || area, "a text or an area (its largest letters)");
        only("to", marks, "marks");
        only("twist", marks, "marks");
        only("centre", shape.kind != LineShape::Kind::Arms && !cornered,
             "marks, rings, hexagons and texts (arms reach the sides from the middle, a box or an area lies between its corners)");
        // Stored as text, like the shape's value, so 2 becomes "2". The numbers are read from it
        // only when the shape is resolved.
        if (e.contains("turn") && !valueText(e["turn"], shape.turn)) fail("\"turn\" must be a whole number of steps or a text");
        if (auto c = e.find("centre"); c != e.end()) {
            if (!c->is_array() || c->size() != 2 || !(*c)[0].is_number() || !(*c)[1].is_number()) fail("\"centre\" must be [x, y] in pixels");
            else shape.centre = std::array<double, 2>{(*c)[0].get<double>(), (*c)[1].get<double>()};
        }
        // Reads an optional length in pixels, with both ends of the range included. "from" may be
        // 0 and so start at the centre itself; the other lengths must be at least 0.5.
        auto length = [&](const char* key, double least) {
            auto v = number(e, key);
            if (v && (*v < least || *v > 4096)) {
                fail(std::string("\"") + key + "\" must be between " + (least > 0 ? "0 (not included)" : "0") + " and 4096 pixels");
                // Written out as an optional double because a lambda without a stated return type
                // needs the same type in every return; std::nullopt would not match the `return v`
                // below.
                return std::optional<double>();
            }
            return v;
        };
        shape.radius = length("radius", 0.5);
        shape.from = length("from", 0);
        shape.to = length("to", 0.5);
        shape.width = length("width", 0.5);
        shape.size = length("size", 0.5);
        // Compared only when both are given. With just one of them written, the order is not known
        // here and nothing is reported.
        if (shape.from && shape.to && *shape.from >= *shape.to) fail("\"from\" must be less than \"to\"");
        shape.twist = number(e, "twist");
        // The sign is allowed because a twist can go either way; ResolvedShape counts it
        // clockwise, so a negative one leans the outer end the other way.
        if (shape.twist && std::fabs(*shape.twist) > 360) fail("\"twist\" must be between -360 and 360 degrees");
        shape.colour = string(e, "colour", false);
        shape.faint = boolean(e, "faint");
        only("beneath", text || area, "a text or an area (words that lie beneath a picture on purpose)");
        only("answers", area, "an area (the touch areas its box names)");
        shape.beneath = names(e, "beneath");
        shape.answers = names(e, "answers");
        // Covers every check above, including those made through `only` and `length`, which record
        // a problem without leaving the method.
        return ok;
    }

    // A shape's value as text: a text as written, a number, true or false, or a list of them
    // separated by spaces.
    static bool valueText(const json& v, std::string& out) {
        if (v.is_string()) { out = v.get<std::string>(); return true; }
        if (v.is_boolean()) { out = v.get<bool>() ? "true" : "false"; return true; }
        // Whole numbers come before the general number test so that they are written without a
        // fraction. Other numbers use dump(), which keeps 0.5 as "0.5", where std::to_string would
        // give "0.500000".
        if (v.is_number_integer()) { out = std::to_string(v.get<long long>()); return true; }
        if (v.is_number()) { out = v.dump(); return true; }
        if (!v.is_array()) return false;
        // The list is built up by appending, so anything left in `out` from before must go first.
        // An empty list therefore gives an empty text and still counts as readable.
        out.clear();
        for (const auto& item : v) {
            std::string text;
            // A list inside a list is refused before the call, so the recursion goes one level
            // deep at most. [0, 90, 12.5] becomes "0 90 12.5"; the spaces are what separates the
            // items from here on.
            if (item.is_array() || !valueText(item, text)) return false;
            out += (out.empty() ? "" : " ") + text;
        }
        return true;
    }

    // Shared by every Reader made for the same load, so problems stay in the order they were found
    // across entries and files.
    std::vector<std::string>& mProblems;
    std::string mWhere;
};

// Gives the entry's path or name, quoted and with a space in front, to follow its index in
// messages, as in: pictures[3] "graphics/HUD/x.png". It is called before the entry is known to be
// an object; find() on any other JSON value simply finds nothing, so the result is then empty.
std::string describe(const json& entry, const char* key) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_string()) return std::string(" \"") + it->get<std::string>() + "\"";
    return {};
}

// Returns null both for an absent section, which is fine, and for one that is not a list, which is
// reported. The pointer leads into `doc`, so it is valid only as long as that document lives.
const json* section(const json& doc, const char* key, const std::string& source, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_array()) {
        problems.push_back(source + ": \"" + key + "\" must be a list");
        return nullptr;
    }
    return &*it;
}

// Reads the fields first and then checks how they go together, since most rules here concern two
// or more of them. Each refused combination is a problem of its own, so one entry can add several.
void parsePictures(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": pictures[" + std::to_string(index++) + "]" + describe(e, "path");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"path", "size", "background", "screen", "title", "text", "textBox", "particle", "overlay", "label", "outline",
                        "fill", "lines", "beneath", "answers"});
        PictureEntry p;
        p.source = source;
        p.path = r.mediaPath(e, {"png", "jpg", "jpeg"});
        p.background = r.boolean(e, "background");
        p.screen = r.string(e, "screen", false);
        p.title = r.title(e);
        p.text = r.lines(e, "text");
        p.textBox = r.corners(e, "textBox");
        // Without text lines the box would have nothing to hold. This needs `p.text`, so it must
        // follow the reading of "text".
        if (p.textBox && p.text.empty()) r.fail("\"textBox\" is where the \"text\" lines go; there are none");
        p.particle = r.boolean(e, "particle");
        p.overlay = r.boolean(e, "overlay");
        p.label = r.boolean(e, "label", true);
        p.outline = r.boolean(e, "outline", true);
        p.fill = r.string(e, "fill", false);
        p.lines = r.shapes(e);
        p.beneath = r.names(e, "beneath");
        p.answers = r.names(e, "answers");
        r.labelAndOutline(e, p.label, p.text, p.overlay);
        r.namedLabel(e, p.label);
        r.titleAndLabel(p.title, p.label, p.text);
        // Kept apart from p.size because a background may leave the size out, and the checks below
        // need to know whether it was written.
        auto size = r.size(e, "size");
        if (p.particle && (p.background || !p.text.empty()))
            r.fail("a particle picture has no background or label text");
        if (p.particle && (!p.fill.empty() || !p.lines.empty())) r.fail("a particle picture is white (emitters tint it) and has no lines");
        if (p.particle && extensionOf(p.path) != "png") r.fail("a particle picture needs transparency: use .png");
        if (p.overlay && (p.background || p.particle)) r.fail("a background or particle picture cannot be an overlay");
        else if (p.overlay && extensionOf(p.path) != "png") r.fail("an overlay needs transparency: use .png");
        // Backgrounds have one fixed size. Writing "size" is optional for them, but a written one
        // must be exactly 800x512; p.size is set to that either way.
        if (p.background) {
            const Size stage{800, 512};
            if (size && !(*size == stage))
                r.fail("a background is 800x512, not " + std::to_string(size->width) + "x" + std::to_string(size->height));
            p.size = stage;
            if (p.screen.empty()) {
                // The screen's folder names it: graphics/InGame/Lobby/lobby_bg.jpg -> Lobby.
                std::filesystem::path parent = std::filesystem::path(p.path).parent_path();
                p.screen = parent.filename().string();
            }
        } else {
            if (!p.screen.empty()) r.fail("\"screen\" is only for backgrounds");
            // Tests that a title is present at all, so even an empty title is refused on a
            // particle picture.
            if (p.particle && p.title) r.fail("a particle picture has no label");
            // Asked only while nothing else has failed, because an empty `size` can also mean that
            // a malformed one was already reported.
            if (!size && r.ok) r.fail("\"size\" is missing");
            if (size) p.size = *size;
        }
        // Skipped when no size was read: p.size would then hold no size from the manifest, and the
        // box would be measured against the wrong picture.
        if (size || p.background) r.textBoxInside(p.textBox, p.size);
        if (r.ok) m.pictures.push_back(std::move(p));
    }
}

// Reads a sheet with its textures. A sheet is taken whole or not at all: one bad texture clears
// the sheet's `ok`, but the remaining textures are still read so that their problems show up in
// the same run.
void parseAtlases(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": atlases[" + std::to_string(index++) + "]" + describe(e, "path");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"path", "textures"});
        AtlasEntry a;
        a.source = source;
        a.imagePath = r.mediaPath(e, {"png", "jpg", "jpeg"});
        // The XML file lies beside the image under the same name: graphics/HUD/x.png goes with
        // graphics/HUD/x.xml.
        a.xmlPath = stripExtension(a.imagePath) + ".xml";
        auto texIt = e.find("textures");
        if (texIt == e.end() || !texIt->is_array() || texIt->empty()) {
            r.fail("\"textures\" must be a non-empty list");
            continue;
        }
        // Names taken in this sheet, after frame series are written out. A series "walk" that
        // makes "walk00" thus clashes with a single texture named "walk00". The set starts anew
        // for each sheet, so two sheets may use the same name.
        std::set<std::string> seen;
        int t = 0;
        for (const auto& te : *texIt) {
            // Each texture has its own Reader, so its `ok` speaks of that texture alone. It has to
            // be carried over to `r` by hand wherever a texture is given up.
            Reader tr(problems, where + ": textures[" + std::to_string(t++) + "]" + describe(te, "name"));
            if (!te.is_object()) { tr.fail("must be an object"); r.ok = false; continue; }
            tr.allowOnly(te, {"name", "size", "frame", "title", "text", "textBox", "frames", "start", "digits", "overlay", "label",
                              "outline", "fill", "lines", "beneath", "answers"});
            SubTextureEntry base;
            base.name = tr.string(te, "name", true);
            auto size = tr.size(te, "size");
            if (!size && tr.ok) tr.fail("\"size\" is missing");
            if (size) base.size = *size;
            base.title = tr.title(te);
            base.text = tr.lines(te, "text");
            base.overlay = tr.boolean(te, "overlay");
            base.label = tr.boolean(te, "label", true);
            base.outline = tr.boolean(te, "outline", true);
            base.textBox = tr.corners(te, "textBox");
            if (size) tr.textBoxInside(base.textBox, *size);
            if (base.textBox && !base.label) tr.fail("a picture without a label (\"label\": false) takes no \"textBox\"");
            base.fill = tr.string(te, "fill", false);
            base.lines = tr.shapes(te);
            base.beneath = tr.names(te, "beneath");
            base.answers = tr.names(te, "answers");
            tr.labelAndOutline(te, base.label, base.text, base.overlay);
            tr.namedLabel(te, base.label);
            tr.titleAndLabel(base.title, base.label, base.text);
            // Depends on a.imagePath, which must therefore be set before the textures are read.
            if (base.overlay && a.jpeg()) tr.fail("an overlay needs transparency: put it in a .png sheet");
            if (auto fit = te.find("frame"); fit != te.end()) {
                bool good = fit->is_array() && fit->size() == 4;
                for (size_t i = 0; good && i < 4; ++i) good = (*fit)[i].is_number_integer();
                if (!good) tr.fail("\"frame\" must be [frameX, frameY, frameWidth, frameHeight] in whole pixels");
                else {
                    base.frame = std::array<int, 4>{(*fit)[0].get<int>(), (*fit)[1].get<int>(), (*fit)[2].get<int>(), (*fit)[3].get<int>()};
                    // Only the width and height must be positive. The first two numbers are
                    // offsets and may be zero or negative.
                    if ((*base.frame)[2] < 1 || (*base.frame)[3] < 1) tr.fail("\"frame\" width and height must be positive");
                }
            }
            auto frames = tr.integer(te, "frames");
            auto start = tr.integer(te, "start");
            auto digits = tr.integer(te, "digits");
            std::vector<SubTextureEntry> expanded;
            if (frames) {
                int first = start.value_or(0);
                // With 12 frames from 0, `last` is 11, `needed` is 2 and the names end in 00 to
                // 11. With 120 frames, `last` is 119 and the width grows to 3, giving 000 to 119.
                // Without "digits" the width is at least 2, so 9 frames from 1 become 01 to 09.
                int last = first + *frames - 1;
                // A negative `last` is raised to 0 so that a minus sign is not counted as a digit.
                // Such values are refused just below; this only keeps the sums sensible until
                // then.
                int needed = static_cast<int>(std::to_string(std::max(last, 0)).size());
                int width = digits.value_or(std::max(2, needed));
                if (*frames < 1 || *frames > 9999) tr.fail("\"frames\" must be between 1 and 9999");
                else if (first < 0) tr.fail("\"start\" must not be negative");
                else if (width < needed || width > 8)
                    tr.fail("\"digits\" " + std::to_string(width) + " is too few for frame " + std::to_string(last) +
                            " (frame numbers are zero-padded so that name order is frame order)");
                else {
                    for (int i = first; i <= last; ++i) {
                        // Every frame is a full copy of the texture, with the same size, title,
                        // lines and frame box; only the name differs.
                        SubTextureEntry s = base;
                        std::string num = std::to_string(i);
                        // The checks above ensure that `width` is no less than the digits of the
                        // last number. Without that, the unsigned subtraction would wrap round to
                        // a huge count of zeros.
                        s.name = base.name + std::string(static_cast<size_t>(width) - num.size(), '0') + num;
                        expanded.push_back(std::move(s));
                    }
                }
            } else {
                if (start || digits) tr.fail("\"start\" and \"digits\" belong to a frame series (\"frames\")");
                expanded.push_back(base);
            }
            // Leaves before the names are noted in `seen`, so a refused texture does not also
            // cause "appears twice" problems for later ones.
            if (!tr.ok) { r.ok = false; continue; }
            for (auto& s : expanded) {
                // insert() tells through `second` whether the name was new. On a clash only this
                // name is passed over, so every further clash in the series is reported too, and
                // r.fail() keeps the sheet out in the end.
                if (!seen.insert(s.name).second) {
                    r.fail("sub-texture name \"" + s.name + "\" appears twice");
                    continue;
                }
                a.textures.push_back(std::move(s));
            }
        }
        if (r.ok) m.atlases.push_back(std::move(a));
    }
}

// Reads a sound's class, length and pitch, or its Morse text. Length and pitch are optional and
// stay empty when not written, so code using the entry must expect that.
void parseSounds(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": sounds[" + std::to_string(index++) + "]" + describe(e, "path");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"path", "class", "duration", "pitch", "morse", "unit"});
        SoundEntry s;
        s.source = source;
        s.path = r.mediaPath(e, {"mp3"});
        std::string cls = r.string(e, "class", false);
        // A class that is written wins over the folder. The folder prefixes are compared with
        // their capitals and with the closing slash, so audio/soundfx/x.mp3 gets no class from its
        // folder.
        if (cls.empty()) {
            // The folder tells the class: audio/SoundFX, audio/music, audio/ambient.
            if (s.path.rfind("audio/SoundFX/", 0) == 0) cls = "effect";
            else if (s.path.rfind("audio/music/", 0) == 0) cls = "music";
            else if (s.path.rfind("audio/ambient/", 0) == 0) cls = "ambient";
            else if (!s.path.empty()) r.fail("\"class\" is missing (\"effect\", \"music\" or \"ambient\"; only files under audio/SoundFX, audio/music or audio/ambient may leave it out)");
        }
        if (cls == "effect") s.soundClass = SoundClass::Effect;
        else if (cls == "music") s.soundClass = SoundClass::Music;
        else if (cls == "ambient") s.soundClass = SoundClass::Ambient;
        else if (!cls.empty()) r.fail("\"class\" must be \"effect\", \"music\" or \"ambient\", not \"" + cls + "\"");
        s.duration = r.number(e, "duration");
        if (s.duration && (*s.duration < 0.05 || *s.duration > 60.0)) r.fail("\"duration\" must be between 0.05 and 60 seconds");
        s.pitch = r.number(e, "pitch");
        if (s.pitch && (*s.pitch < 50.0 || *s.pitch > 8000.0)) r.fail("\"pitch\" must be between 50 and 8000 Hz");
        if (e.contains("morse")) {
            // Set even when the text was refused, so the "unit" check below does not also claim
            // that the sound is not a Morse one.
            s.morse = r.string(e, "morse", true);
            if (s.duration) r.fail("a Morse sound takes its length from its text; leave \"duration\" out");
        }
        // The unit counts only for Morse sounds and must lie from 0.02 to 1 second. If it is left
        // out, morseUnit keeps the default from its type.
        if (auto unit = r.number(e, "unit")) {
            if (!s.morse) r.fail("\"unit\" belongs to a Morse sound");
            else if (*unit < 0.02 || *unit > 1.0) r.fail("\"unit\" must be between 0.02 and 1 second");
            else s.morseUnit = *unit;
        }
        if (r.ok) m.sounds.push_back(std::move(s));
    }
}

void parseFiles(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": files[" + std::to_string(index++) + "]" + describe(e, "path");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"path", "content"});
        FileEntry f;
        f.source = source;
        // The empty list lets any ending through; the check that follows then refuses the picture
        // and sound endings, which have sections of their own.
        f.path = r.mediaPath(e, {});
        std::string ext = extensionOf(f.path);
        if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "mp3")
            r.fail("pictures and sounds are generated from \"pictures\", \"atlases\" and \"sounds\", not written as files");
        if (!e.contains("content")) r.fail("\"content\" is missing");
        std::vector<std::string> lines = r.lines(e, "content");
        // The two forms differ at the end of the file. A list is joined and closed with a newline,
        // so ["a", "b"] writes "a\nb\n" and [] a single newline; a string is written exactly as
        // given, with nothing added.
        if (e.contains("content") && e["content"].is_array()) f.content = joinLines(lines) + "\n";
        else if (!lines.empty()) f.content = lines.front();
        if (r.ok) m.files.push_back(std::move(f));
    }
}

void parseGroups(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": groups[" + std::to_string(index++) + "]" + describe(e, "name");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"name", "kind", "textures", "prefix"});
        GroupEntry g;
        g.source = source;
        g.name = r.string(e, "name", true);
        std::string kind = r.string(e, "kind", true);
        if (kind == "swap") g.kind = GroupKind::Swap;
        else if (kind == "clip") g.kind = GroupKind::Clip;
        else if (!kind.empty()) r.fail("\"kind\" must be \"swap\" (pictures that replace each other in one image) or \"clip\" (frames of one clip), not \"" + kind + "\"");
        g.textures = r.lines(e, "textures");
        g.prefix = r.string(e, "prefix", false);
        // The two sides are equal both when neither is given and when both are, so this one test
        // asks for exactly one of them. Only a list of names can be counted here; how many
        // textures a prefix matches is not checked.
        if (g.textures.empty() == g.prefix.empty())
            r.fail("give either \"textures\" (a list of names) or \"prefix\"");
        else if (!g.textures.empty() && g.textures.size() < 2)
            r.fail("a group needs at least two textures");
        if (r.ok) m.groups.push_back(std::move(g));
    }
}

void parseLoadGroups(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": loadGroups[" + std::to_string(index++) + "]" + describe(e, "name");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"name", "always", "sheets", "walksTo"});
        LoadGroupEntry g;
        g.source = source;
        g.name = r.string(e, "name", true);
        g.always = r.boolean(e, "always");
        // Sheets are brought to the same form as atlas paths, so "media/graphics/HUD/x.png" and
        // "graphics/HUD/x.png" name the same sheet. Whether such a sheet exists is not checked
        // here.
        for (const auto& raw : r.lines(e, "sheets")) {
            std::string reason;
            std::string path = normaliseMediaPath(raw, reason);
            if (path.empty()) r.fail("sheet \"" + raw + "\": " + reason);
            else g.sheets.push_back(path);
        }
        g.walksTo = r.lines(e, "walksTo");
        // walksTo is read first and then refused for an always-loaded group, so that the
        // contradiction is reported and not ignored.
        if (g.always && !g.walksTo.empty()) r.fail("an always-loaded group walks nowhere; leave \"walksTo\" out");
        if (r.ok) m.loadGroups.push_back(std::move(g));
    }
}

void parseFonts(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        std::string where = source + ": fonts[" + std::to_string(index++) + "]" + describe(e, "face");
        Reader r(problems, where);
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"face", "file", "size", "lineHeight", "glyphSize", "faces"});
        FontEntry f;
        f.source = source;
        f.face = r.string(e, "face", true);
        f.file = r.string(e, "file", true);
        // The name is held to a few characters, which also rules out folders and endings, since
        // '/' and '.' are refused. The loop stops at the first bad character so that one name
        // gives one problem. The cast matters: std::isalnum is undefined for a negative char.
        for (char c : f.file)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
                r.fail("\"file\" may hold only letters, digits, '_' and '-'");
                break;
            }
        auto size = r.integer(e, "size");
        // Must come before the two optional heights, because both are measured against f.size. At
        // size 40, lineHeight may run from 1 to 80 and glyphSize from 6 to 40.
        if (!size || *size < 6 || *size > 160) r.fail("\"size\" must be a whole number of pixels from 6 to 160");
        else f.size = *size;
        if (e.contains("lineHeight")) {
            auto lineHeight = r.integer(e, "lineHeight");
            if (!lineHeight || *lineHeight < 1 || *lineHeight > 2 * f.size)
                r.fail("\"lineHeight\" must be a whole number of pixels from 1 to twice the size");
            else f.lineHeight = *lineHeight;
        }
        if (e.contains("glyphSize")) {
            auto glyphSize = r.integer(e, "glyphSize");
            if (!glyphSize || *glyphSize < 6 || *glyphSize > f.size)
                r.fail("\"glyphSize\" must be a whole number of pixels from 6 to the size");
            else f.glyphSize = *glyphSize;
        }
        f.faces = r.lines(e, "faces");
        if (f.faces.empty()) r.fail("\"faces\" must list at least one font file");
        if (r.ok) m.fonts.push_back(std::move(f));
    }
}

} // namespace

// Builds the text of what() while the base class is being constructed, with a lambda called on the
// spot, since std::runtime_error takes its message only then. Each problem gets its own line; the
// list is also kept as it was.
ManifestError::ManifestError(const std::vector<std::string>& problems)
    : std::runtime_error([&] {
          std::string s;
          for (const auto& p : problems) s += p + "\n";
          return s;
      }()),
      mProblems(problems) {}

bool AtlasEntry::jpeg() const {
    std::string ext = extensionOf(imagePath);
    return ext == "jpg" || ext == "jpeg";
}

// Returns the ending in lower case and without its dot, or an empty string. A dot before the last
// slash belongs to a folder: "a.b/c" has no ending, while "graphics/HUD/x.PNG" gives "png".
std::string extensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Uses the same rule as extensionOf for which dot counts, and the two must stay in step. Only the
// last ending goes, so "x.tar.gz" becomes "x.tar"; a path without one comes back unchanged.
std::string stripExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// The last part of the path without its ending: "graphics/HUD/x.png" gives "x". Folders are
// dropped, so two files in different folders can have the same asset name.
std::string assetName(const std::string& path) {
    std::string base = stripExtension(path);
    auto slash = base.find_last_of('/');
    return slash == std::string::npos ? base : base.substr(slash + 1);
}

const char* soundClassName(SoundClass c) {
    switch (c) {
    case SoundClass::Effect: return "effect";
    case SoundClass::Music: return "music";
    case SoundClass::Ambient: return "ambient";
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // that checks enum switches can warn when a class is added without a name.
    return "?";
}

// Returns the path relative to the media folder, or an empty string with the cause in `reason`.
// `reason` is left alone on success, so callers must go by the result. The causes are worded to
// follow the quoted path in a message.
std::string normaliseMediaPath(const std::string& path, std::string& reason) {
    std::string p = path;
    // One leading "./media/" (8 characters) or "media/" (6 characters) is dropped. A bare "./" is
    // not, so "./graphics/x.png" fails further down on its '.' folder.
    if (p.rfind("./media/", 0) == 0) p = p.substr(8);
    else if (p.rfind("media/", 0) == 0) p = p.substr(6);
    // Has to come first: the path can be empty once the prefix is gone, as with "media/", and
    // front() and back() are undefined on an empty string.
    if (p.empty()) { reason = "is empty"; return {}; }
    // Tested on its own because the character check below lets a backslash through, and because
    // this message says what to write instead.
    if (p.find('\\') != std::string::npos) { reason = "use '/' between folders"; return {}; }
    if (p.front() == '/') { reason = "must be relative to the media folder, such as graphics/HUD/x.png"; return {}; }
    for (char c : p) {
        auto u = static_cast<unsigned char>(c);
        // Lets through printable ASCII, spaces included, apart from characters that Windows does
        // not allow in file names. UTF-8 letters beyond ASCII have bytes above 126 and are
        // refused.
        if (u < 32 || u > 126 || c == '"' || c == '<' || c == '>' || c == '|' || c == '*' || c == '?' || c == ':') {
            reason = "holds a character that is not allowed in a media path";
            return {};
        }
    }
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // A doubled slash shows up as an empty part. Refusing ".." keeps the path from climbing
        // out of the media folder.
        if (part.empty() || part == "." || part == "..") {
            reason = "has an empty, '.' or '..' folder";
            return {};
        }
    }
    // Needed besides the loop, because std::getline gives no empty part after a final slash:
    // "graphics/HUD/" yields just "graphics" and "HUD".
    if (p.back() == '/') { reason = "names a folder, not a file"; return {}; }
    std::string top = p.substr(0, p.find('/'));
    if (top != "graphics" && top != "audio" && top != "particles") {
        reason = "must lie under graphics/, audio/ or particles/";
        return {};
    }
    // Catches a bare "graphics": find() then returns npos, substr() takes the whole text as `top`,
    // and the folder test above passes without any file being named.
    if (p.find('/') == std::string::npos) { reason = "must lie under graphics/, audio/ or particles/"; return {}; }
    return p;
}

void parseKeepClear(const json& list, const std::string& source, Manifest& m, std::vector<std::string>& problems) {
    int index = 0;
    for (const auto& e : list) {
        Reader r(problems, source + ": keepClear[" + std::to_string(index++) + "]" + describe(e, "name"));
        if (!e.is_object()) { r.fail("must be an object"); continue; }
        r.allowOnly(e, {"name", "box"});
        KeepClearEntry k;
        k.source = source;
        k.name = r.string(e, "name", true);
        const auto box = r.corners(e, "box");
        // An empty `box` may also mean that corners() has already reported it, so it is called
        // missing only while nothing has failed.
        if (!box && r.ok) r.fail("\"box\" is missing");
        if (box) k.box = *box;
        if (r.ok) m.keepClear.push_back(std::move(k));
    }
}

// Adds to `into` and `problems` without clearing either, so several texts can be gathered into one
// Manifest. Good entries are added even when others fail; a caller must look at `problems` before
// using the result.
void parseManifestText(const std::string& text, const std::string& sourceName, Manifest& into,
                       std::vector<std::string>& problems) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // A text that cannot be parsed gives a single problem and adds no entries, but the caller
        // can still go on to the next file.
        problems.push_back(sourceName + ": not valid JSON: " + e.what());
        return;
    }
    if (!doc.is_object()) {
        problems.push_back(sourceName + ": the top level must be an object");
        return;
    }
    Reader top(problems, sourceName);
    // An unknown section is reported, yet the known ones are still read. "comment" is accepted
    // here and not read at all.
    top.allowOnly(doc, {"comment", "pictures", "atlases", "sounds", "files", "groups", "loadGroups", "fonts", "keepClear"});
    // The sections are read in this fixed order, whatever their order in the text, so problems
    // come out in this order too. A new section needs a line here and its key in the list above.
    if (auto* s = section(doc, "pictures", sourceName, problems)) parsePictures(*s, sourceName, into, problems);
    if (auto* s = section(doc, "atlases", sourceName, problems)) parseAtlases(*s, sourceName, into, problems);
    if (auto* s = section(doc, "sounds", sourceName, problems)) parseSounds(*s, sourceName, into, problems);
    if (auto* s = section(doc, "files", sourceName, problems)) parseFiles(*s, sourceName, into, problems);
    if (auto* s = section(doc, "groups", sourceName, problems)) parseGroups(*s, sourceName, into, problems);
    if (auto* s = section(doc, "loadGroups", sourceName, problems)) parseLoadGroups(*s, sourceName, into, problems);
    if (auto* s = section(doc, "fonts", sourceName, problems)) parseFonts(*s, sourceName, into, problems);
    if (auto* s = section(doc, "keepClear", sourceName, problems)) parseKeepClear(*s, sourceName, into, problems);
}

// Reads one manifest file, or every .json file in a folder and its subfolders, as one Manifest. It
// returns only when no file had a problem and otherwise throws ManifestError with all of them. A
// folder without manifests gives an empty Manifest and no error.
Manifest loadManifest(const std::filesystem::path& dirOrFile) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::vector<std::string> problems;
    std::error_code ec;
    if (fs::is_directory(dirOrFile, ec)) {
        // The forms taking an error code are used so that a folder that cannot be listed becomes a
        // reported problem and not an exception. `ec` is tested before each step, and files found
        // up to then are still read. The ending is matched exactly, so "X.JSON" is passed over.
        for (auto it = fs::recursive_directory_iterator(dirOrFile, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        if (ec) problems.push_back(dirOrFile.string() + ": cannot list: " + ec.message());
        // The file system lists folders in no set order. Sorting gives the entries and the
        // problems the same order on every run.
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(dirOrFile, ec)) {
        files.push_back(dirOrFile);
    } else {
        // Thrown at once, since without a file there is nothing further to gather.
        throw ManifestError({dirOrFile.string() + ": no such manifest file or folder"});
    }
    Manifest m;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // An unreadable file is noted and the others are still checked. The load as a whole fails
        // all the same at the end.
        if (!in) { problems.push_back(f.string() + ": cannot read"); continue; }
        std::stringstream buf;
        buf << in.rdbuf();
        std::string name = f.string();
        // Noted before parsing, so every file that could be opened is listed, in sorted order.
        m.inputs.push_back(name);
        parseManifestText(buf.str(), name, m, problems);
    }
    // The only way out with a Manifest is an empty problem list, so callers never receive one from
    // which refused entries are missing.
    if (!problems.empty()) throw ManifestError(problems);
    return m;
}

} // namespace vantrel::mediagen
