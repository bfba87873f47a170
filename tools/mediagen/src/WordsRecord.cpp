/*
 * Keeps what words were drawn in each file's pictures, writes it as JSON and reads it back in a
 * later run. json and parse mirror each other: a field added to one has to be added to the other,
 * and the same holds for the pairs of functions that turn kinds and parts into names and back. A
 * record read back is used through find, which gives out an entry only for the key it was made
 * with.
 */
#include "WordsRecord.h"

#include <nlohmann/json.hpp>

#include "Fingerprint.h"

namespace vantrel::mediagen {

namespace {

const char* kindName(WordsAt::Kind kind) {
    switch (kind) {
    case WordsAt::Kind::Area: return "area";
    case WordsAt::Kind::Box: return "box";
    case WordsAt::Kind::Words: break;
    }
    // Words leaves the switch and ends here, as would a kind added without a case of its own,
    // which parse would then read back as Words.
    return "words";
}

std::optional<WordsAt::Kind> kindNamed(const std::string& name) {
    if (name == "words") return WordsAt::Kind::Words;
    if (name == "area") return WordsAt::Kind::Area;
    if (name == "box") return WordsAt::Kind::Box;
    // An unknown name makes parse refuse the whole record, not just the mark.
    return std::nullopt;
}

const char* partName(WordsAt::Part part) {
    switch (part) {
    case WordsAt::Part::Text: return "text";
    case WordsAt::Part::Area: return "area";
    case WordsAt::Part::Label: break;
    }
    return "label";
}

std::optional<WordsAt::Part> partNamed(const std::string& name) {
    if (name == "label") return WordsAt::Part::Label;
    if (name == "text") return WordsAt::Part::Text;
    if (name == "area") return WordsAt::Part::Area;
    return std::nullopt;
}

// A list of names, left out when empty.
void putNames(nlohmann::ordered_json& into, const char* key, const std::vector<std::string>& names) {
    if (!names.empty()) into[key] = names;
}
// Undoes putNames: a key that was left out reads as an empty list. A key that is there with
// another type throws, which parse turns into nullopt.
std::vector<std::string> namesIn(const nlohmann::json& from, const char* key) {
    return from.contains(key) ? from.at(key).get<std::vector<std::string>>() : std::vector<std::string>();
}

} // namespace

// A second entry for the same path replaces the first.
void WordsRecord::add(const std::string& path, File file) { mFiles[path] = std::move(file); }

// An entry made for another key counts as none. The pointer leads into the map: adding other paths
// leaves it valid, but adding the same path changes what it points to.
const WordsRecord::File* WordsRecord::find(const std::string& path, uint64_t key) const {
    auto it = mFiles.find(path);
    return it != mFiles.end() && it->second.key == key ? &it->second : nullptr;
}

// Files come in the order of their paths and ordered_json keeps fields as they were put in, so
// equal records give equal text. dump throws when a string is not valid UTF-8.
std::string WordsRecord::json() const {
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (const auto& [path, file] : mFiles) {
        nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
        for (const auto& p : file.pictures) {
            nlohmann::ordered_json marks = nlohmann::ordered_json::array();
            for (const auto& m : p.marks) {
                nlohmann::ordered_json mark = {{"kind", kindName(m.kind)},
                                               {"box", {m.box.left, m.box.top, m.box.right, m.box.bottom}},
                                               {"text", m.text}};
                if (m.kind == WordsAt::Kind::Words) mark["part"] = partName(m.part);
                putNames(mark, "beneath", m.beneath);
                putNames(mark, "answers", m.answers);
                marks.push_back(std::move(mark));
            }
            nlohmann::ordered_json picture = {{"name", p.name}, {"size", {p.size.width, p.size.height}}, {"stage", p.stage},
                                              {"overlay", p.overlay}, {"drawing", p.drawing}};
            putNames(picture, "answers", p.answers);
            picture["marks"] = std::move(marks);
            pictures.push_back(std::move(picture));
        }
        // The key is written as hexadecimal text, which parse reads back in base 16.
        files[path] = {{"key", Fingerprint::hex(file.key)}, {"real", file.real}, {"pictures", std::move(pictures)}};
    }
    return nlohmann::ordered_json{{"files", std::move(files)}}.dump() + "\n";
}

// All or nothing: a missing field, a wrong type, a key that is no number or an unknown name gives
// nullopt, and main then goes on without an earlier record.
std::optional<WordsRecord> WordsRecord::parse(const std::string& text) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        WordsRecord record;
        for (const auto& [path, f] : doc.at("files").items()) {
            File file;
            file.key = std::stoull(f.at("key").get<std::string>(), nullptr, 16);
            file.real = f.at("real").get<bool>();
            for (const auto& p : f.at("pictures")) {
                Picture picture{p.at("name").get<std::string>(), {p.at("size").at(0).get<int>(), p.at("size").at(1).get<int>()}, {}};
                picture.stage = p.at("stage").get<bool>();
                picture.overlay = p.at("overlay").get<bool>();
                picture.drawing = p.at("drawing").get<bool>();
                picture.answers = namesIn(p, "answers");
                for (const auto& m : p.at("marks")) {
                    const auto kind = kindNamed(m.at("kind").get<std::string>());
                    if (!kind) return std::nullopt;
                    // Only rows of words carry a part in the JSON; areas and boxes get Label, so a
                    // missing "part" is an error for words alone.
                    const auto part = *kind == WordsAt::Kind::Words ? partNamed(m.at("part").get<std::string>())
                                                                    : std::optional<WordsAt::Part>(WordsAt::Part::Label);
                    if (!part) return std::nullopt;
                    const auto& b = m.at("box");
                    // The values are matched to WordsAt's fields by position, so reordering those
                    // fields means reordering them here.
                    picture.marks.push_back({{b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>()},
                                             m.at("text").get<std::string>(), *kind, *part, namesIn(m, "beneath"),
                                             namesIn(m, "answers")});
                }
                file.pictures.push_back(std::move(picture));
            }
            record.mFiles[path] = std::move(file);
        }
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vantrel::mediagen
