#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Atlas.h"
#include "FontBaker.h"
#include "ImageCodec.h"
#include "Raster.h"
#include "Rules.h"
#include "Sound.h"

namespace vantrel::mediagen {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFileIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size() && readFile(path) == bytes) return;
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    fs::rename(temp, path);
}

void FolderSink::write(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    writeFileIfChanged(mRoot / relPath, bytes);
    mWritten.push_back(relPath);
}

std::vector<std::string> FolderSink::written() const {
    std::vector<std::string> sorted(mWritten);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

int FolderSink::removeStale(const fs::path& record) {
    int removed = 0;
    std::set<std::string> now(mWritten.begin(), mWritten.end());
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || now.count(line)) continue;
        std::error_code ec;
        if (fs::remove(mRoot / line, ec)) ++removed;
    }
    in.close();
    std::string text;
    for (const auto& p : written()) text += p + "\n";
    writeFileIfChanged(record, std::vector<uint8_t>(text.begin(), text.end()));
    return removed;
}

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A real file that takes the place of a generated one, or an empty path.
fs::path realFile(const GeneratorOptions& options, const std::string& relPath) {
    if (options.overrideDir.empty()) return {};
    fs::path p = options.overrideDir / relPath;
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p : fs::path();
}

std::vector<ToneSegment> soundSegments(const SoundEntry& s, std::string& error) {
    if (s.morse) return morseSegments(*s.morse, s.morseUnit, error);
    return {{s.duration.value_or(durationForName(s.soundClass, assetName(s.path))), true}};
}

// Replaces {Constant} references in every text of the manifest; collects what fails.
Manifest expandTexts(const Manifest& in, const Constants& constants, std::vector<std::string>& problems) {
    Manifest m = in;
    auto expandAll = [&](std::vector<std::string>& lines, const std::string& where) {
        for (auto& line : lines) {
            std::string out, error;
            if (constants.expand(line, out, error)) line = out;
            else problems.push_back(where + ": " + error);
        }
    };
    for (auto& p : m.pictures) expandAll(p.text, p.source + ": picture \"" + p.path + "\"");
    for (auto& a : m.atlases)
        for (auto& t : a.textures) expandAll(t.text, a.source + ": atlas \"" + a.imagePath + "\", sub-texture \"" + t.name + "\"");
    for (auto& s : m.sounds) {
        if (!s.morse) continue;
        std::string where = s.source + ": sound \"" + s.path + "\"";
        std::string out, error;
        if (!constants.expand(*s.morse, out, error)) { problems.push_back(where + ": " + error); continue; }
        s.morse = out;
        morseSegments(out, s.morseUnit, error);
        if (!error.empty()) problems.push_back(where + ": " + error);
    }
    return m;
}

void unlistedRealFiles(const Manifest& m, const GeneratorOptions& options, Report& report) {
    if (options.overrideDir.empty()) return;
    std::set<std::string> listed;
    for (const auto& p : m.pictures) listed.insert(p.path);
    for (const auto& a : m.atlases) { listed.insert(a.imagePath); listed.insert(a.xmlPath); }
    for (const auto& s : m.sounds) listed.insert(s.path);
    for (const auto& f : m.files) listed.insert(f.path);
    for (const char* top : {"graphics", "audio", "particles"}) {
        std::error_code ec;
        fs::path dir = options.overrideDir / top;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) found.push_back(fs::relative(it->path(), options.overrideDir).generic_string());
        std::sort(found.begin(), found.end());
        for (const auto& f : found)
            if (!listed.count(f))
                report.warnings.push_back("media/" + f + " is not in the manifest and is not copied (add an entry for it)");
    }
}

} // namespace

Report generateMedia(const Manifest& input, const Constants& constants, const GeneratorOptions& options, Sink& sink) {
    Report report;
    std::vector<std::string> problems;
    std::error_code ec;
    for (const auto& f : input.fonts)
        if (!options.fontsManifest.empty() &&
            fs::weakly_canonical(f.source, ec) != fs::weakly_canonical(options.fontsManifest, ec))
            problems.push_back(f.source + ": fonts are declared in " + options.fontsManifest.string() + " only");
    Manifest m = expandTexts(input, constants, problems);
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
        try {
            packings[i] = packRectangles(sizes, 2);
        } catch (const std::runtime_error& e) {
            problems.push_back(a.source + ": atlas \"" + a.imagePath + "\": " + e.what());
        }
    }
    if (!problems.empty()) throw ManifestError(problems);
    report.inputs = m.inputs;
    if (constants.present()) report.inputs.push_back(constants.origin());
    unlistedRealFiles(m, options, report);

    // Each file is one job; jobs run on a few threads, each with its own FreeType instance.
    // Every file's bytes depend only on its entry, so the order the jobs finish in does not matter.
    struct Worker {
        FontLibrary fonts;
        std::unique_ptr<TextPainter> painter;
    };
    fs::path labelFont = options.labelFont;
    if (labelFont.is_relative()) labelFont = options.fontDir / labelFont;
    std::mutex sinkLock;
    auto emit = [&](const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::lock_guard<std::mutex> guard(sinkLock);
        sink.write(rel, bytes);
    };
    auto labels = [&](Worker& w) -> TextPainter& {
        if (!w.painter) w.painter = std::make_unique<TextPainter>(w.fonts, labelFont.string());
        return *w.painter;
    };
    std::vector<std::function<void(Worker&)>> jobs;
    bool drawsLabels = false;
    // Real files are copied as they are; returns false when there is none.
    auto real = [&](const std::string& rel) {
        fs::path path = realFile(options, rel);
        if (path.empty()) return false;
        report.inputs.push_back(path.string());
        ++report.copied;
        jobs.push_back([&emit, rel, path](Worker&) { emit(rel, readFile(path)); });
        return true;
    };

    for (const auto& p : m.pictures) {
        if (real(p.path)) continue;
        ++report.generated;
        if (p.particle) {
            jobs.push_back([&, &p = p](Worker&) {
                Image image(p.size.width, p.size.height);
                paintParticle(image);
                emit(p.path, encodePng(image));
            });
            continue;
        }
        drawsLabels = true;
        jobs.push_back([&, &p = p](Worker& w) {
            Image image(p.size.width, p.size.height);
            std::string name = assetName(p.path);
            std::vector<std::string> lines;
            if (p.background) lines = {p.screen, fs::path(p.path).filename().string()};
            else lines = {name};
            lines.insert(lines.end(), p.text.begin(), p.text.end());
            (p.overlay ? paintOverlay : paintStandIn)(image, name, lines, labels(w), p.background ? 2.2 : 1.0);
            emit(p.path, extensionOf(p.path) == "png" ? encodePng(image) : encodeJpeg(image));
        });
    }

    for (size_t ai = 0; ai < m.atlases.size(); ++ai) {
        const auto& a = m.atlases[ai];
        if (real(a.imagePath)) {
            real(a.xmlPath);
            continue;
        }
        drawsLabels = true;
        report.generated += 2;
        jobs.push_back([&, &a = a, &pack = packings[ai]](Worker& w) {
            Image sheet(pack.width, pack.height, a.jpeg() ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 0, 0});
            for (size_t i = 0; i < a.textures.size(); ++i) {
                const auto& t = a.textures[i];
                Image sub(t.size.width, t.size.height);
                std::vector<std::string> lines{t.name};
                lines.insert(lines.end(), t.text.begin(), t.text.end());
                (t.overlay ? paintOverlay : paintStandIn)(sub, t.name, lines, labels(w), 1.0);
                sheet.blit(sub, pack.places[i].x, pack.places[i].y);
            }
            emit(a.imagePath, a.jpeg() ? encodeJpeg(sheet) : encodePng(sheet));
            emit(a.xmlPath, bytesOf(atlasXml(fs::path(a.imagePath).filename().string(), a.textures, pack.places)));
        });
    }

    for (const auto& s : m.sounds) {
        if (real(s.path)) continue;
        ++report.generated;
        jobs.push_back([&, &s = s](Worker&) {
            std::string error;
            std::vector<ToneSegment> segments = soundSegments(s, error);
            double pitch = s.pitch.value_or(pitchForName(assetName(s.path)));
            double amplitude = s.soundClass == SoundClass::Effect ? 0.5 : 0.3;
            emit(s.path, encodeMp3(synthesize(segments, pitch, amplitude)));
        });
    }

    for (const auto& f : m.files) {
        if (real(f.path)) continue;
        ++report.generated;
        jobs.push_back([&, &f = f](Worker&) { emit(f.path, bytesOf(f.content)); });
    }
    if (drawsLabels) report.inputs.push_back(labelFont.string());

    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        Worker worker;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i](worker);
            } catch (...) {
                std::lock_guard<std::mutex> guard(failureLock);
                if (!failure) failure = std::current_exception();
                next = jobs.size();
            }
        }
    };
    unsigned threads = std::clamp<unsigned>(options.threads, 1, 16);
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    return report;
}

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
                baked = bakeFont(f, fonts, options.fontDir, report.inputs);
            } catch (const std::runtime_error& e) {
                throw ManifestError({f.source + ": font \"" + f.face + "\": " + e.what()});
            }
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
        sink.write(xmlName, xml);
        sink.write(pngName, png);
        embedded.emplace_back(xmlName, std::move(xml));
        embedded.emplace_back(pngName, std::move(png));
    }
    return report;
}

} // namespace vantrel::mediagen
