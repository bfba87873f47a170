/*
 * Turns a manifest into picture, sheet, sound and plain files handed to a sink, and its fonts into
 * pairs of descriptor and page. `generateMedia` expands the texts and gathers the problems it
 * finds, then builds jobs, each with a key hashed from what its files are made from; jobs whose
 * files the sink still holds under that key are skipped, the rest run on threads. A real file in
 * the override folder takes the place of a generated one. `FolderSink` carries keys and sizes
 * between runs in its record, and `removeStale` must come after the last write or keep, since it
 * deletes what neither of them named.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Atlas.h"
#include "Contrast.h"
#include "FontBaker.h"
#include "Fingerprint.h"
#include "ImageCodec.h"
#include "Lines.h"
#include "Palette.h"
#include "Raster.h"
#include "Rules.h"
#include "ScreenWords.h"
#include "Sound.h"
#include "WordList.h"

namespace vantrel::mediagen {

namespace fs = std::filesystem;

// Opens at the end so that tellg gives the size at once. A failed open becomes size -1 and shares
// the one throw with a failed seek or read; an empty file gives an empty vector.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamsize>(size, 0)));
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void writeFileIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // The sizes are compared first, so the old file is read only when they match. An equal file is
    // left alone and keeps its modification time.
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size() && readFile(path) == bytes) return;
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The bytes go to a ".part" file beside the target, so a write that throws leaves the old file
    // as it was. The inner block closes the stream before the rename puts the new file in place.
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temp, path);
}

FolderSink::FolderSink(fs::path root, fs::path record) : mRoot(std::move(root)), mRecord(std::move(record)) {
    // Without a record nothing is known of earlier runs: `holds` then answers false for each path,
    // and `removeStale` deletes nothing and writes no record.
    if (mRecord.empty()) return;
    std::ifstream in(mRecord);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // "<16 hex digits> <size> <path>"; anything else is taken as a bare path.
        Made made;
        // In "00000000000000ff 1234 graphics/a.png" the key fills positions 0 to 15, the size
        // starts at 17 and this finds the space at 21; the path begins one after it. On a line too
        // short to have a position 17 the search gives npos.
        const size_t space = line.find(' ', 17);
        if (line.size() > 17 && line[16] == ' ' && space != std::string::npos &&
            line.find_first_not_of("0123456789abcdef") == 16 &&
            line.find_first_not_of("0123456789", 17) == space) {
            try {
                made = {std::stoull(line.substr(0, 16), nullptr, 16), std::stoull(line.substr(17, space - 17)), true};
                line.erase(0, space + 1);
            } catch (const std::out_of_range&) {
                // A size with too many digits for 64 bits throws before the line is shortened, so
                // the whole line is stored as a bare path.
                made = {};
            }
        }
        mEarlier[line] = made;
    }
}

// The path is noted even when the file already had these bytes, because `removeStale` goes by
// mNow, not by what was really written. A second write to one path replaces its key and size.
void FolderSink::write(const std::string& relPath, const std::vector<uint8_t>& bytes, uint64_t key) {
    writeFileIfChanged(mRoot / relPath, bytes);
    mNow[relPath] = {key, bytes.size(), true};
}

// True when the earlier record has the path under the same key and the file on disk still has the
// recorded size. The contents are not read, so this stays cheap; a file that was deleted or cut
// short fails the size test and is made again.
bool FolderSink::holds(const std::string& relPath, uint64_t key) const {
    auto it = mEarlier.find(relPath);
    if (it == mEarlier.end() || !it->second.keyed || it->second.key != key) return false;
    std::error_code ec;
    const uintmax_t size = fs::file_size(mRoot / relPath, ec);
    return !ec && size == it->second.size;
}

// Notes a file as still wanted without touching it, taking its size from the earlier record. Each
// output of a skipped job needs this call, or `removeStale` would delete the file.
void FolderSink::keep(const std::string& relPath, uint64_t key) {
    auto it = mEarlier.find(relPath);
    mNow[relPath] = {key, it != mEarlier.end() ? it->second.size : 0, true};
}

std::vector<std::string> FolderSink::written() const {
    std::vector<std::string> paths;
    for (const auto& [path, made] : mNow) paths.push_back(path);
    return paths;
}

// Deletes the files that the earlier record names and this run neither wrote nor kept, then
// replaces the record. Run before the jobs are done, it would take files still to come for stale
// ones. A file that is already gone is not counted.
int FolderSink::removeStale() {
    int removed = 0;
    for (const auto& [path, made] : mEarlier) {
        std::error_code ec;
        if (!mNow.count(path) && fs::remove(mRoot / path, ec)) ++removed;
    }
    if (mRecord.empty()) return removed;
    // One line a file, appended piece by piece: a chain of + here makes GCC 12 at -O3 warn of a copy
    // out of bounds that cannot happen.
    std::string text;
    for (const auto& [path, made] : mNow) {
        text += Fingerprint::hex(made.key);
        text += ' ';
        text += std::to_string(made.size);
        text += ' ';
        text += path;
        text += '\n';
    }
    writeFileIfChanged(mRecord, std::vector<uint8_t>(text.begin(), text.end()));
    return removed;
}

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A real file that takes the place of a generated one, or an empty path.
fs::path realFile(const GeneratorOptions& options, const std::string& relPath) {
    if (options.overrideDir.empty()) return {};
    fs::path p = options.overrideDir / relPath;
    // The error code form makes a missing or unreachable path count as no real file instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p : fs::path();
}

// A sound with Morse text gets that text's segments; another is a single sounding segment, as long
// as the entry says or, failing that, as its class and file name decide.
std::vector<ToneSegment> soundSegments(const SoundEntry& s, std::string& error) {
    if (s.morse) return morseSegments(*s.morse, s.morseUnit, error);
    return {{s.duration.value_or(durationForName(s.soundClass, assetName(s.path))), true}};
}

// Replaces {Constant} references in every text of the manifest; collects what fails.
Manifest expandTexts(const Manifest& in, const Constants& constants, std::vector<std::string>& problems) {
    // Works on a copy, since `generateMedia` still needs the manifest as written to look for code
    // names. A text that fails to expand stays as it was and the walk goes on, so that one run
    // reports the problems of many entries.
    Manifest m = in;
    auto expandAll = [&](std::vector<std::string>& lines, const std::string& where) {
        for (auto& line : lines) {
            std::string out, error;
            if (constants.expand(line, out, error)) line = out;
            else problems.push_back(where + ": " + error);
        }
    };
    // A colour word and line values may quote the header too; once filled in, they must read.
    auto expandLook = [&](std::string& fill, std::vector<LineShape>& lines, Size size, const std::string& where) {
        // Expands in place and reports a failure itself. The false it returns lets callers skip
        // checks that would only complain again about the same text.
        auto expandOne = [&](std::string& text, const std::string& what) {
            std::string out, error;
            if (!constants.expand(text, out, error)) {
                problems.push_back(where + what + ": " + error);
                return false;
            }
            text = out;
            return true;
        };
        // The palette is asked only after the expansion worked, so a bad reference gives one
        // problem, not two. An empty fill is allowed: `colourOf` then picks a colour from the
        // name.
        if (expandOne(fill, ": \"fill\"") && !fill.empty() && !namedColour(fill))
            problems.push_back(where + ": \"fill\" \"" + fill + "\" is not one of the palette's colours: " + paletteWords());
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string shape = ": lines[" + std::to_string(i) + "]";
            LineShape& l = lines[i];
            // Stops at the first of the three texts that fails, and such a shape is not resolved,
            // as its text still holds an unfilled reference.
            if (!expandOne(l.value, shape) || !expandOne(l.turn, shape) || !expandOne(l.colour, shape)) continue;
            ResolvedShape resolved;
            std::string error;
            // Only the error matters here and the resolved shape is dropped; `paintPicture`
            // resolves it again when its job runs, and counts on this check having passed.
            if (!resolveShape(l, size, resolved, error)) problems.push_back(where + shape + ": " + error);
        }
    };
    for (auto& p : m.pictures) {
        const std::string where = p.source + ": picture \"" + p.path + "\"";
        expandAll(p.text, where);
        expandLook(p.fill, p.lines, p.size, where);
    }
    for (auto& a : m.atlases)
        for (auto& t : a.textures) {
            const std::string where = a.source + ": atlas \"" + a.imagePath + "\", sub-texture \"" + t.name + "\"";
            expandAll(t.text, where);
            expandLook(t.fill, t.lines, t.size, where);
        }
    for (auto& s : m.sounds) {
        if (!s.morse) continue;
        std::string where = s.source + ": sound \"" + s.path + "\"";
        std::string out, error;
        if (!constants.expand(*s.morse, out, error)) { problems.push_back(where + ": " + error); continue; }
        s.morse = out;
        // Run for its error alone, on the expanded text. The sound loop of `generateMedia` calls
        // it again through `soundSegments` and does not look at the error, because a bad text has
        // already stopped the run.
        morseSegments(out, s.morseUnit, error);
        if (!error.empty()) problems.push_back(where + ": " + error);
    }
    return m;
}

// Feeds a list of names to a key.
void names(Fingerprint& f, const std::vector<std::string>& list) {
    // The count comes first so that neighbouring lists cannot run together: {"a"} then {"b"} feeds
    // 1, a, 1, b, while {"a", "b"} then an empty list feeds 2, a, b, 0.
    f.integer(static_cast<int64_t>(list.size()));
    for (const auto& n : list) f.text(n);
}

// Feeds a picture's colour word and line drawings to its key.
void fingerprintLook(Fingerprint& f, const std::string& fill, const std::vector<LineShape>& lines) {
    f.text(fill).integer(static_cast<int64_t>(lines.size()));
    for (const auto& l : lines) {
        // The optional numbers below go in as a flag and a value, so an unset radius (0, 0.0) and
        // a radius of zero (1, 0.0) give different keys. A new field of LineShape that changes the
        // drawing has to be fed here too, or old files would be kept.
        f.integer(static_cast<int64_t>(l.kind)).text(l.value).text(l.name).text(l.turn).text(l.colour).integer(l.faint);
        names(f, l.beneath);
        names(f, l.answers);
        for (const auto& n : {l.centre ? std::optional<double>((*l.centre)[0]) : std::nullopt,
                              l.centre ? std::optional<double>((*l.centre)[1]) : std::nullopt, l.radius, l.from, l.to, l.twist,
                              l.width, l.size})
            f.integer(n.has_value()).number(n.value_or(0));
    }
}

// How a stand-in picture looks beyond its label.
struct Look {
    // The references and the pointer below lead into a manifest entry, so a Look must not outlive
    // it. The jobs build theirs as locals while the expanded manifest is alive.
    const std::string& fill;
    const std::vector<LineShape>& shapes;
    bool overlay, label, outline;
    bool background = false;
    const std::vector<std::string>* beneath = nullptr; // the pictures that lie over its label on purpose
};

// Whether a picture covers the whole stage (a background, or a page of the stage's size).
bool onTheWholeStage(Size size, const Look& look) { return look.background || size == Size{800, 512}; }

// What the words record keeps of a picture beside its words: whether it covers the stage, is an
// overlay or carries line drawings (arms, marks, rings, hexagons), and the touch areas its label names.
WordsRecord::Picture recordedPicture(const std::string& name, Size size, const Look& look, std::vector<WordsAt> words,
                                     const std::vector<std::string>& answers) {
    WordsRecord::Picture picture{name, size, std::move(words)};
    picture.stage = onTheWholeStage(size, look);
    picture.overlay = look.overlay;
    // Boxes, texts and areas do not count as drawings: a picture with only a box and a text gets
    // false, and one shape of another kind makes it true.
    picture.drawing = std::any_of(look.shapes.begin(), look.shapes.end(), [](const LineShape& l) {
        return l.kind != LineShape::Kind::Box && l.kind != LineShape::Kind::Text && l.kind != LineShape::Kind::Area;
    });
    picture.answers = answers;
    return picture;
}

// The colour a picture is painted in: its colour word, else (but for a background) the palette
// colour its name ends on ("light_blue"), else the colour of its name.
Rgba colourOf(const std::string& name, const Look& look) {
    // The fallback covers a word the palette lacks; `expandTexts` has reported such a word before
    // any job runs.
    if (!look.fill.empty()) return namedColour(look.fill).value_or(colourForName(name));
    // The result of namedColour is used unchecked below, so colourWordIn may return only words
    // that namedColour knows, or an empty string.
    if (!look.background)
        if (const std::string word = colourWordIn(name); !word.empty()) return *namedColour(word);
    return colourForName(name);
}

// Whether a picture is shown on the whole stage, at its corner: a room's background, or a sheet's
// picture of the stage's size (another background, a page laid over the room).

// The words of a background that lie under a part of the stage the HUD covers.
std::vector<std::string> underTheHud(const std::vector<WordsAt>& words, const std::vector<KeepClearEntry>& keepClear) {
    std::vector<std::string> found;
    for (const auto& w : words)
        for (const auto& k : keepClear) {
            if (w.kind != WordsAt::Kind::Words) continue;
            const auto& b = k.box;
            // Boxes that merely touch do not overlap: words ending at x = 100 are clear of an area
            // that starts at 100, while words ending at 101 are not. Words under two areas are
            // reported once for each.
            if (w.box.left >= b[2] || w.box.right <= b[0] || w.box.top >= b[3] || w.box.bottom <= b[1]) continue;
            found.push_back("\"" + w.text + "\" (" + std::to_string(w.box.left) + ", " + std::to_string(w.box.top) + ") to (" +
                            std::to_string(w.box.right) + ", " + std::to_string(w.box.bottom) + ") lies under " + k.name + " (" +
                            std::to_string(b[0]) + ", " + std::to_string(b[1]) + ") to (" + std::to_string(b[2]) + ", " +
                            std::to_string(b[3]) + "); move it where the player can see it");
        }
    return found;
}

// Paints a stand-in picture: its field (or outline) in its colour, its label (unless it has none),
// then its line drawings; `words` receives what it shows in words, in the order drawn. Returns what
// of its words does not fit the picture, cannot be read against what lies behind it, or (on a
// picture of the whole stage) lies under the HUD.
std::vector<std::string> paintPicture(Image& image, const std::string& name, const Look& look, Label label,
                                      TextPainter& painter, const std::vector<KeepClearEntry>& keepClear,
                                      std::vector<WordsAt>& words) {
    const Rgba colour = colourOf(name, look);
    // Emptying the label here also switches off the contrast check further down, which looks at
    // its heading and lines.
    if (!look.label) label = Label{};
    const bool stage = onTheWholeStage(Size{image.width(), image.height()}, look);
    // Set after the label may have been replaced by an empty one, which would lose the pointer.
    // From here on the painter can add the rows it draws to `words`.
    label.drawn = &words;
    std::vector<std::string> misfits;
    const std::string misfit = look.overlay ? paintOverlay(image, colour, label, painter, look.outline)
                                            : paintStandIn(image, colour, label, painter);
    if (!misfit.empty()) misfits.push_back(misfit);
    // Has to come before drawShapes adds its words to the same list, or the words of the line
    // drawings would carry the label's list as well.
    if (look.beneath)
        for (auto& w : words) w.beneath = *look.beneath; // so far only its label's rows
    // The label's rows: in the ink that stands out on the field, or light letters on a dark rim.
    if (!label.heading.empty() || !label.lines.empty()) {
        // One row stands for the whole label, as its rows share one ink and one ground; it only
        // supplies the words quoted in the message. This local name hides the parameter `words`
        // inside the block.
        const std::string& words = label.heading.empty() ? label.lines.front() : label.heading;
        const std::string problem = look.overlay ? unreadable(words, kLightInk, kDarkInk, "its rim")
                                                 : unreadable(words, inkOn(colour), colour, "the picture's field");
        if (!problem.empty()) misfits.push_back("the label " + problem);
    }
    std::vector<ResolvedShape> resolved;
    for (const auto& shape : look.shapes) {
        std::string error;
        // Appends an empty shape and resolves straight into it, so `resolved` keeps the order of
        // the entry's shapes, which is the order they are drawn in.
        if (!resolveShape(shape, Size{image.width(), image.height()}, resolved.emplace_back(), error))
            throw std::runtime_error(name + ": " + error); // checked before any job runs
    }
    for (auto& m : drawShapes(image, resolved, colour, look.overlay, painter, &words))
        misfits.push_back(std::move(m));
    // Comes last so that `words` holds the words of the line drawings as well as the label's rows.
    if (stage)
        for (auto& m : underTheHud(words, keepClear)) misfits.push_back(std::move(m));
    return misfits;
}

// A label's title and lines: the title given, else the name in words.
std::vector<std::string> labelLines(const std::optional<std::string>& title, const std::string& name,
                                    const std::vector<std::string>& text) {
    // No title means the name in words, an empty title means no title row, and other titles are
    // used as given. With the text {"Exit"} and the title "" the result is just {"Exit"}.
    std::vector<std::string> lines;
    if (!title) lines.push_back(readableName(name));
    else if (!title->empty()) lines.push_back(*title);
    lines.insert(lines.end(), text.begin(), text.end());
    return lines;
}

std::optional<Box> boxOf(const std::optional<std::array<int, 4>>& corners) {
    if (!corners) return std::nullopt;
    return Box{(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]};
}

// Only warns and copies nothing. It looks below the three folders named in the loop, so real font
// files, which `generateFonts` takes from "fonts/", draw no warning here.
void unlistedRealFiles(const Manifest& m, const GeneratorOptions& options, Report& report) {
    if (options.overrideDir.empty()) return;
    std::set<std::string> listed;
    for (const auto& p : m.pictures) listed.insert(p.path);
    for (const auto& a : m.atlases) { listed.insert(a.imagePath); listed.insert(a.xmlPath); }
    for (const auto& s : m.sounds) listed.insert(s.path);
    for (const auto& f : m.files) listed.insert(f.path);
    for (const char* top : {"graphics", "audio", "particles"}) {
        // With the error code a folder that cannot be read ends the walk instead of throwing; what
        // was found up to then is still compared.
        std::error_code ec;
        fs::path dir = options.overrideDir / top;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) found.push_back(fs::relative(it->path(), options.overrideDir).generic_string());
        // Directory order is unspecified, so the names are sorted to give the same warnings in the
        // same order on each run.
        std::sort(found.begin(), found.end());
        for (const auto& f : found)
            if (!listed.count(f))
                report.warnings.push_back("media/" + f + " is not in the manifest and is not copied (add an entry for it)");
    }
}

} // namespace

// Throws ManifestError at two points: before any job exists, when the manifest has problems and
// the sink is still untouched, and after the jobs have run, when words misfit. In the second case
// the files of the other jobs are already in the sink. The stages share `m`, `packings` and
// `jobs`, which the jobs refer to until the threads are joined.
Report generateMedia(const Manifest& input, const Constants& constants, const GeneratorOptions& options, Sink& sink) {
    Report report;
    std::vector<std::string> problems;
    std::error_code ec;
    // Paths are compared in canonical form, so two spellings of one file, such as
    // "a/../fonts.json" and "fonts.json", count as the same. An empty fontsManifest turns the
    // check off.
    for (const auto& f : input.fonts)
        if (!options.fontsManifest.empty() &&
            fs::weakly_canonical(f.source, ec) != fs::weakly_canonical(options.fontsManifest, ec))
            problems.push_back(f.source + ": fonts are declared in " + options.fontsManifest.string() + " only");
    // The words on screen as the manifest writes them, before the answers are filled in.
    const std::vector<std::string> roomClasses = options.roomNames.empty() ? std::vector<std::string>()
                                                                            : readRoomClassNames(options.roomNames);
    for (auto& p : codeNamesOnScreen(input, WordList::at(options.wordList), roomClasses)) problems.push_back(std::move(p));
    Manifest m = expandTexts(input, constants, problems);
    // Checks the expanded copy, so the rules see the texts that will be drawn.
    RuleReport rules = checkRules(m);
    problems.insert(problems.end(), rules.errors.begin(), rules.errors.end());
    report.warnings = rules.warnings;
    // Atlases come in pairs: a real sheet without its real descriptor (or the reverse) cannot match.
    for (const auto& a : m.atlases) {
        bool image = !realFile(options, a.imagePath).empty(), xml = !realFile(options, a.xmlPath).empty();
        if (image != xml)
            problems.push_back(a.source + ": atlas \"" + a.imagePath + "\": media/" + (image ? a.imagePath : a.xmlPath) +
                               " is a real file but media/" + (image ? a.xmlPath : a.imagePath) +
                               " is not; replace the sheet and its descriptor together");
    }
    // Every sheet must fit before anything is written.
    std::vector<Packing> packings(m.atlases.size());
    for (size_t i = 0; i < m.atlases.size(); ++i) {
        const auto& a = m.atlases[i];
        if (!realFile(options, a.imagePath).empty()) continue;
        std::vector<Size> sizes;
        for (const auto& t : a.textures) sizes.push_back(t.size);
        // A sheet that cannot be packed joins the other problems, and the loop goes on to test the
        // remaining sheets.
        try {
            packings[i] = packRectangles(sizes, 2);
        } catch (const std::runtime_error& e) {
            problems.push_back(a.source + ": atlas \"" + a.imagePath + "\": " + e.what());
        }
    }
    if (!problems.empty()) throw ManifestError(problems);
    // The report lists the files the result depends on. Real files add themselves as their jobs
    // are made, and the label font follows at the end if it is used.
    report.inputs = m.inputs;
    if (constants.present()) report.inputs.push_back(constants.origin());
    report.inputs.push_back(options.wordList.string());
    if (!options.roomNames.empty()) report.inputs.push_back(options.roomNames.string());
    unlistedRealFiles(m, options, report);

    // Each entry is one job making one or two files; jobs run on a few threads, each with its own
    // FreeType instance. Every file's bytes depend only on its entry (and the generator and the
    // label font), so the order the jobs finish in does not matter, and a job whose files the sink
    // already holds for the same key need not run at all.
    struct Worker {
        // The painter is built over `fonts` and declared after it, so it is destroyed first, while
        // the library it draws with still exists.
        FontLibrary fonts;
        std::unique_ptr<TextPainter> painter;
    };
    // `outputs` are the paths that must all be held for the job to be skipped, `key` is what they
    // are stored under, and `real` chooses between the copied and generated counts.
    struct Job {
        std::vector<std::string> outputs;
        uint64_t key = 0;
        bool real = false;
        std::function<void(Worker&, uint64_t key)> run;
        std::string pictures; // the picture file whose words it records ("" none)
    };
    fs::path labelFont = options.labelFont;
    if (labelFont.is_relative()) labelFont = options.fontDir / labelFont;
    // Jobs paint and encode without a lock and take this one only to hand over finished bytes, so
    // the sink sees one write at a time.
    std::mutex sinkLock;
    auto emit = [&](const std::string& rel, const std::vector<uint8_t>& bytes, uint64_t key) {
        std::lock_guard<std::mutex> guard(sinkLock);
        sink.write(rel, bytes, key);
    };
    // Guards the words record while threads run. The direct calls to report.words.add in this
    // function need no lock, as they happen before the first thread starts.
    std::mutex wordsLock;
    auto record = [&](const std::string& rel, uint64_t key, std::vector<WordsRecord::Picture> pictures) {
        std::lock_guard<std::mutex> guard(wordsLock);
        report.words.add(rel, {key, false, std::move(pictures)});
    };
    // Built the first time a worker paints a labelled picture, so a worker that only copies files
    // or makes sounds does not open the label font.
    auto labels = [&](Worker& w) -> TextPainter& {
        if (!w.painter) w.painter = std::make_unique<TextPainter>(w.fonts, labelFont.string());
        return *w.painter;
    };
    // What every key starts from: the generator, and the label font's bytes for files that carry labels.
    auto keyBase = [&] { return Fingerprint().text(options.generatorKey); };
    // Kept after the first use, so the label font is hashed once a run however many pictures carry
    // labels, and not at all if none has to be drawn.
    std::optional<uint64_t> labelFontKey;
    auto labelledKey = [&] {
        if (!labelFontKey) {
            try {
                labelFontKey = Fingerprint::ofFile(labelFont);
            } catch (const std::runtime_error&) {
                labelFontKey = 0; // the painter reports the missing font when a job needs it
            }
        }
        // What a background must keep clear of is part of what its picture is checked against.
        Fingerprint f = keyBase().text(labelFont.string()).integer(static_cast<int64_t>(*labelFontKey));
        for (const auto& k : m.keepClear) f.text(k.name).integer(k.box[0]).integer(k.box[1]).integer(k.box[2]).integer(k.box[3]);
        return f;
    };
    std::vector<Job> jobs;
    bool drawsLabels = false;
    // Words that do not fit their picture fail the build, all of them named; such a file is not
    // written (so that it is made again once its entry is mended).
    std::vector<std::string> misfits;
    std::mutex misfitLock;
    // Returns true when something was found, which tells the job to stop before it hands over a
    // file. Several threads may call it at once, hence the lock.
    auto misfit = [&](const std::string& where, const std::vector<std::string>& found) {
        if (found.empty()) return false;
        std::lock_guard<std::mutex> guard(misfitLock);
        for (const auto& m : found) misfits.push_back(where + ": " + m);
        return true;
    };
    // Real files are copied as they are; returns false when there is none.
    auto real = [&](const std::string& rel) {
        fs::path path = realFile(options, rel);
        if (path.empty()) return false;
        report.inputs.push_back(path.string());
        std::error_code ec;
        // Size and time stand in for the contents, so building the key does not read the file. A
        // real file that is saved again gets a new key and is copied again.
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
        // The word "real" parts this key from that of a generated file at the same path, so adding
        // or removing the real file makes the output again.
        const uint64_t key = keyBase().text("real").text(path.string()).integer(static_cast<int64_t>(size))
                                 .integer(static_cast<int64_t>(time)).value();
        // `rel` and `path` are copied into the job because they end with this call, long before
        // the job runs; `emit` lives as long as the function and is taken by reference.
        jobs.push_back({{rel}, key, true, [&emit, rel, path](Worker&, uint64_t k) { emit(rel, readFile(path), k); }, ""});
        // A real picture is recorded without words, and with the flag that generated pictures pass
        // as false. This happens here, not in the job, so the entry exists even when the copy is
        // skipped.
        if (const std::string ext = extensionOf(rel); ext == "png" || ext == "jpg" || ext == "jpeg")
            report.words.add(rel, {key, true, {}});
        return true;
    };
    auto lines = [](Fingerprint& f, const std::vector<std::string>& text) {
        f.integer(static_cast<int64_t>(text.size()));
        for (const auto& line : text) f.text(line);
    };

    for (const auto& p : m.pictures) {
        if (real(p.path)) continue;
        if (p.particle) {
            // A particle is painted from its size alone and has no label, so the label font stays
            // out of its key and a changed font does not make it again.
            const uint64_t key = keyBase().text("particle").text(p.path).integer(p.size.width).integer(p.size.height).value();
            jobs.push_back({{p.path}, key, false, [&, &p = p](Worker&, uint64_t k) {
                                Image image(p.size.width, p.size.height);
                                paintParticle(image);
                                emit(p.path, encodePng(image), k);
                            }, ""});
            continue;
        }
        // Reached only by pictures that are neither real nor particles, so the label font becomes
        // an input just when something may use it.
        drawsLabels = true;
        Fingerprint f = labelledKey();
        // The key must cover each field the job below reads. A field that changes the picture but
        // is not fed here would leave the old file in place after an edit. Optional fields go in
        // with a flag, so an absent title and an empty one differ.
        f.text("picture").text(p.path).integer(p.size.width).integer(p.size.height).integer(p.background).text(p.screen);
        f.integer(p.overlay).integer(p.label).integer(p.outline).integer(p.title.has_value()).text(p.title.value_or(""));
        f.integer(p.textBox.has_value());
        if (p.textBox)
            for (int v : *p.textBox) f.integer(v);
        lines(f, p.text);
        names(f, p.beneath);
        names(f, p.answers);
        fingerprintLook(f, p.fill, p.lines);
        // `p` refers into `m.pictures`, which stays unchanged until the threads are joined; the
        // loop variable itself would be gone by then.
        jobs.push_back({{p.path}, f.value(), false, [&, &p = p](Worker& w, uint64_t k) {
                            Image image(p.size.width, p.size.height);
                            const std::string name = assetName(p.path);
                            Label label;
                            // A background has its title, or else its screen's name in words, as a
                            // heading; other pictures have the title as their first line and no
                            // heading. An empty title on a background leaves the heading empty.
                            if (p.background) {
                                label.heading = p.title.value_or(readableName(p.screen));
                                label.lines = p.text;
                            } else {
                                label.lines = labelLines(p.title, name, p.text);
                            }
                            label.box = boxOf(p.textBox);
                            const Look look{p.fill, p.lines, p.overlay, p.label, p.outline, p.background, &p.beneath};
                            std::vector<WordsAt> words;
                            if (misfit(p.source + ": picture \"" + p.path + "\"",
                                       paintPicture(image, name, look, label, labels(w), m.keepClear, words)))
                                return;
                            emit(p.path, extensionOf(p.path) == "png" ? encodePng(image) : encodeJpeg(image), k);
                            // Recorded only after the file was handed over, and under the same
                            // key: a later run keeps the picture only if it finds both.
                            record(p.path, k, {recordedPicture(name, p.size, look, std::move(words), p.answers)});
                        }, p.path});
    }

    for (size_t ai = 0; ai < m.atlases.size(); ++ai) {
        const auto& a = m.atlases[ai];
        if (real(a.imagePath)) {
            // The result can be ignored: a real sheet without a real descriptor was already
            // reported as a problem and stopped the run.
            real(a.xmlPath);
            continue;
        }
        drawsLabels = true;
        Fingerprint f = labelledKey();
        // The descriptor's path and the number of sub-textures belong to the key, as one job makes
        // both files: a change to one sub-texture makes sheet and descriptor again.
        f.text("atlas").text(a.imagePath).text(a.xmlPath).integer(static_cast<int64_t>(a.textures.size()));
        for (const auto& t : a.textures) {
            f.text(t.name).integer(t.size.width).integer(t.size.height).integer(t.frame.has_value()).integer(t.overlay);
            f.integer(t.label).integer(t.outline).integer(t.title.has_value()).text(t.title.value_or(""));
            f.integer(t.textBox.has_value());
            if (t.textBox)
                for (int v : *t.textBox) f.integer(v);
            if (t.frame)
                for (int v : *t.frame) f.integer(v);
            lines(f, t.text);
            names(f, t.beneath);
            names(f, t.answers);
            fingerprintLook(f, t.fill, t.lines);
        }
        jobs.push_back({{a.imagePath, a.xmlPath}, f.value(), false, [&, &a = a, &pack = packings[ai]](Worker& w, uint64_t k) {
                            // JPEG has no transparency, so such a sheet starts as opaque black; a
                            // PNG sheet starts fully transparent, which leaves the gaps between
                            // sub-textures empty.
                            Image sheet(pack.width, pack.height, a.jpeg() ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 0, 0});
                            std::vector<WordsRecord::Picture> pictures;
                            bool fits = true;
                            for (size_t i = 0; i < a.textures.size(); ++i) {
                                const auto& t = a.textures[i];
                                Image sub(t.size.width, t.size.height);
                                Label label;
                                label.lines = labelLines(t.title, t.name, t.text);
                                label.box = boxOf(t.textBox);
                                const Look look{t.fill, t.lines, t.overlay, t.label, t.outline, false, &t.beneath};
                                std::vector<WordsAt> words;
                                // `&=` does not short-circuit, so the sub-textures after a misfit
                                // are still painted and their misfits named in the same run.
                                fits &= !misfit(a.source + ": atlas \"" + a.imagePath + "\", sub-texture \"" + t.name + "\"",
                                                paintPicture(sub, t.name, look, label, labels(w), m.keepClear, words));
                                // The places are in the order of `a.textures`, because the sizes
                                // were given to the packer in that order; sorting either list
                                // alone would put pictures in the wrong spots.
                                sheet.blit(sub, pack.places[i].x, pack.places[i].y);
                                pictures.push_back(recordedPicture(t.name, t.size, look, std::move(words), t.answers));
                            }
                            // Gives up before either file is handed over, so a new sheet is not
                            // paired with an old descriptor.
                            if (!fits) return;
                            emit(a.imagePath, a.jpeg() ? encodeJpeg(sheet) : encodePng(sheet), k);
                            emit(a.xmlPath, bytesOf(atlasXml(fs::path(a.imagePath).filename().string(), a.textures, pack.places)), k);
                            record(a.imagePath, k, std::move(pictures));
                        }, a.imagePath});
    }

    for (const auto& s : m.sounds) {
        if (real(s.path)) continue;
        std::string error;
        const std::vector<ToneSegment> segments = soundSegments(s, error);
        const double pitch = s.pitch.value_or(pitchForName(assetName(s.path)));
        // Effects are made louder than the other sound classes, 0.5 against 0.3.
        const double amplitude = s.soundClass == SoundClass::Effect ? 0.5 : 0.3;
        Fingerprint f = keyBase();
        // Hashes the values worked out above, not the entry's own fields. If the pitch or length
        // derived from a name changes, the key changes too, even though the manifest does not.
        f.text("sound").text(s.path).number(pitch).number(amplitude).integer(static_cast<int64_t>(segments.size()));
        for (const auto& segment : segments) f.number(segment.seconds).integer(segment.on);
        // Segments, pitch and amplitude are locals of this loop round and are copied into the job;
        // only the entry is held by reference.
        jobs.push_back({{s.path}, f.value(), false, [&, &s = s, segments, pitch, amplitude](Worker&, uint64_t k) {
                            emit(s.path, encodeMp3(synthesize(segments, pitch, amplitude)), k);
                        }, ""});
    }

    for (const auto& f : m.files) {
        if (real(f.path)) continue;
        // The content is hashed whole, so an edit in the manifest is enough to write the file
        // again.
        const uint64_t key = keyBase().text("file").text(f.path).text(f.content).value();
        jobs.push_back({{f.path}, key, false, [&, &f = f](Worker&, uint64_t k) { emit(f.path, bytesOf(f.content), k); }, ""});
    }
    if (drawsLabels) report.inputs.push_back(labelFont.string());

    // Only the jobs whose files the sink does not hold yet run; the others' files are kept.
    std::vector<const Job*> due;
    for (const auto& job : jobs) {
        // A picture file is kept only with its words: they are made with it.
        const WordsRecord::File* words =
            job.pictures.empty() || !options.earlierWords ? nullptr : options.earlierWords->find(job.pictures, job.key);
        // An empty generatorKey means that no file counts as held, so each job runs. A job with
        // two outputs runs whole if one of them is not held: a deleted descriptor makes its sheet
        // again too.
        const bool held = !options.generatorKey.empty() && (job.pictures.empty() || words) &&
                          std::all_of(job.outputs.begin(), job.outputs.end(),
                                      [&](const std::string& out) { return sink.holds(out, job.key); });
        const int files = static_cast<int>(job.outputs.size());
        if (held) {
            // Both the files and their words are carried over, or `removeStale` would delete the
            // files and the new record would lack the words.
            for (const auto& out : job.outputs) sink.keep(out, job.key);
            if (words) report.words.add(job.pictures, *words);
            report.upToDate += files;
        } else {
            due.push_back(&job);
            (job.real ? report.copied : report.generated) += files;
        }
    }

    // The shared index of the next job: `next++` is atomic, so no two threads get the same one,
    // and a thread that draws a number past the end stops.
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        Worker worker;
        for (size_t i = next++; i < due.size(); i = next++) {
            try {
                due[i]->run(worker, due[i]->key);
            } catch (...) {
                // An exception that left a thread's function would end the program, so the first
                // one is kept and thrown again after the join; later ones are dropped.
                std::lock_guard<std::mutex> guard(failureLock);
                if (!failure) failure = std::current_exception();
                // Moves the index to the end so that no thread starts another job; jobs already
                // running finish first.
                next = due.size();
            }
        }
    };
    unsigned threads = std::clamp<unsigned>(options.threads, 1, 16);
    // No more threads than jobs, but at least one: 8 threads asked for and 3 jobs due gives 3, and
    // with no jobs due the count is 1.
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(due.size(), 1)));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does a share too: for 3 threads the pool starts 2.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // After the joins no other thread is left, so `failure` and `misfits` can be read without
    // their locks.
    for (auto& t : pool) t.join();
    // Comes before the misfits, whose list may be incomplete when a failure cut the run short.
    if (failure) std::rethrow_exception(failure);
    if (!misfits.empty()) {
        // Threads add misfits in whatever order they finish, so sorting makes the message the same
        // on each run.
        std::sort(misfits.begin(), misfits.end());
        throw ManifestError(misfits);
    }
    return report;
}

// Runs on the calling thread and makes each font in turn, without asking the sink whether it holds
// a file. Each font adds its descriptor and then its page to `embedded`. The first font that
// cannot be made throws, by which time earlier fonts are already in the sink.
Report generateFonts(const Manifest& m, const GeneratorOptions& options, Sink& sink,
                     std::vector<std::pair<std::string, std::vector<uint8_t>>>& embedded) {
    Report report;
    report.inputs = m.inputs;
    RuleReport rules = checkRules(m);
    if (!rules.errors.empty()) throw ManifestError(rules.errors);
    FontLibrary fonts;
    for (const auto& f : m.fonts) {
        std::string xmlName = f.file + ".xml", pngName = f.file + ".png";
        fs::path realXml = realFile(options, "fonts/" + xmlName), realPng = realFile(options, "fonts/" + pngName);
        std::vector<uint8_t> xml, png;
        // A real font is used only as a pair, since the descriptor gives the place of each glyph
        // on its own page.
        if (!realXml.empty() && !realPng.empty()) {
            xml = readFile(realXml);
            png = readFile(realPng);
            report.inputs.push_back(realXml.string());
            report.inputs.push_back(realPng.string());
            report.copied += 2;
        } else {
            if (!realXml.empty() || !realPng.empty())
                throw ManifestError({f.source + ": font \"" + f.face + "\": media/fonts/ holds only one of " + xmlName +
                                     " and " + pngName + "; replace both together"});
            BakedFont baked;
            try {
                // bakeFont adds the paths of the faces it reads to the report's inputs. Its errors
                // are thrown again with the manifest file and the face in front, so that the entry
                // can be found.
                baked = bakeFont(f, fonts, options.fontDir, report.inputs);
            } catch (const std::runtime_error& e) {
                throw ManifestError({f.source + ": font \"" + f.face + "\": " + e.what()});
            }
            // Characters without a glyph are only a warning: the font is still made, without them.
            if (!baked.missing.empty()) {
                std::string list;
                for (const auto& c : baked.missing) list += c;
                report.warnings.push_back(f.source + ": font \"" + f.face + "\" has no glyph for \"" + list +
                                          "\" in any of its faces; add a face that has them");
            }
            xml = bytesOf(baked.xml);
            png = std::move(baked.png);
            report.generated += 2;
        }
        // The sink gets the bytes first because the lines after it move them into `embedded` and
        // leave these vectors without them. The key is 0, as no key is worked out for fonts.
        sink.write(xmlName, xml, 0);
        sink.write(pngName, png, 0);
        embedded.emplace_back(xmlName, std::move(xml));
        embedded.emplace_back(pngName, std::move(png));
    }
    return report;
}

} // namespace vantrel::mediagen
