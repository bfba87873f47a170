// The stand-in media generator: turns the media manifest into the files the game loads.
//
//   mediagen media --manifest DIR --out DIR [--override DIR] [--header FILE] [--fonts-manifest FILE]
//                  [--font-dir DIR] [--label-font FILE] [--word-list FILE] [--room-names FILE]
//                  [--record FILE] [--words FILE] [--stamp FILE] [--depfile FILE] [--jobs N]
//   mediagen fonts --manifest FILE --out DIR --cpp FILE [--override DIR] [--font-dir DIR] [--depfile FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "Fingerprint.h"
#include "FontBaker.h"
#include "Generator.h"

namespace fs = std::filesystem;
using namespace vantrel::mediagen;

namespace {

int usage(const char* message) {
    std::fprintf(stderr, "mediagen: %s\n"
                         "usage: mediagen media --manifest DIR --out DIR [--override DIR] [--header FILE]\n"
                         "                      [--fonts-manifest FILE] [--font-dir DIR] [--label-font FILE]\n"
                         "                      [--word-list FILE] [--room-names FILE]\n"
                         "                      [--record FILE] [--words FILE] [--stamp FILE] [--depfile FILE]\n"
                         "                      [--jobs N]\n"
                         "       mediagen fonts --manifest FILE --out DIR --cpp FILE [--override DIR]\n"
                         "                      [--font-dir DIR] [--depfile FILE]\n", message);
    return 2;
}

std::string escapeDep(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

void writeDepfile(const fs::path& depfile, const fs::path& target, const std::vector<std::string>& inputs) {
    std::string text = escapeDep(target.string()) + ":";
    std::vector<std::string> sorted(inputs);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const auto& in : sorted) text += " \\\n  " + escapeDep(fs::absolute(in).string());
    text += "\n";
    writeFileIfChanged(depfile, std::vector<uint8_t>(text.begin(), text.end()));
}

// Writes the file whatever it held, so that its time is now.
void writeFile(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path.string());
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) throw std::runtime_error("cannot write " + path.string());
}

void printWarnings(const Report& report) {
    for (const auto& w : report.warnings) std::fprintf(stderr, "mediagen: warning: %s\n", w.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("missing command");
    std::string command = argv[1];
    std::map<std::string, std::string> args;
    for (int i = 2; i < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage(("bad argument " + key).c_str());
        args[key.substr(2)] = argv[i + 1];
    }
    auto arg = [&](const char* k) { auto it = args.find(k); return it == args.end() ? std::string() : it->second; };
    if (arg("manifest").empty() || arg("out").empty()) return usage("--manifest and --out are required");

    GeneratorOptions options;
    if (!arg("override").empty()) options.overrideDir = arg("override");
    if (!arg("font-dir").empty()) options.fontDir = arg("font-dir");
    if (!arg("label-font").empty()) options.labelFont = arg("label-font");
    if (!arg("fonts-manifest").empty()) options.fontsManifest = arg("fonts-manifest");
    if (!arg("word-list").empty()) options.wordList = arg("word-list");
    if (!arg("room-names").empty()) options.roomNames = arg("room-names");
    options.threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // A file made by another build of this program is made again; without a digest of the program
    // every file is.
    try {
        options.generatorKey = Fingerprint::hex(Fingerprint::ofFile("/proc/self/exe"));
    } catch (const std::runtime_error&) {
        std::fprintf(stderr, "mediagen: warning: cannot read its own program; every file is made again\n");
    }
    if (!arg("jobs").empty()) options.threads = static_cast<unsigned>(std::max(1, std::atoi(arg("jobs").c_str())));

    auto started = std::chrono::steady_clock::now();
    try {
        Manifest manifest = loadManifest(arg("manifest"));
        FolderSink sink(arg("out"), command == "media" ? arg("record") : std::string());
        Report report;
        if (command == "media") {
            Constants constants = arg("header").empty() ? Constants() : Constants::fromHeaderFile(arg("header"));
            // The earlier record of the pictures' words: a file it lacks is made again.
            std::optional<WordsRecord> earlier;
            if (!arg("words").empty() && fs::exists(arg("words"))) {
                const std::vector<uint8_t> bytes = readFile(arg("words"));
                earlier = WordsRecord::parse(std::string(bytes.begin(), bytes.end()));
            }
            options.earlierWords = earlier ? &*earlier : nullptr;
            report = generateMedia(manifest, constants, options, sink);
            sink.removeStale();
            if (!arg("words").empty()) {
                // Written every run, as the stamp is: the build tool compares its time with the inputs'.
                const std::string text = report.words.json();
                writeFile(arg("words"), text);
            }
            if (!arg("stamp").empty()) {
                std::string s = std::to_string(sink.written().size()) + " files\n";
                // The stamp is touched every run: the build tool compares its time with the inputs'.
                writeFile(arg("stamp"), s);
                if (!arg("depfile").empty()) writeDepfile(arg("depfile"), fs::path(arg("stamp")), report.inputs);
            }
        } else if (command == "fonts") {
            if (arg("cpp").empty()) return usage("fonts needs --cpp");
            std::vector<std::pair<std::string, std::vector<uint8_t>>> embedded;
            report = generateFonts(manifest, options, sink, embedded);
            std::string source = embeddedFontsSource(embedded);
            fs::path cpp = arg("cpp");
            // Always rewritten, so that its time stamp tells the build tool the step is done.
            fs::create_directories(cpp.parent_path());
            FILE* f = std::fopen(cpp.string().c_str(), "wb");
            if (!f) throw std::runtime_error("cannot write " + cpp.string());
            std::fwrite(source.data(), 1, source.size(), f);
            std::fclose(f);
            if (!arg("depfile").empty()) writeDepfile(arg("depfile"), cpp, report.inputs);
        } else {
            return usage(("unknown command " + command).c_str());
        }
        printWarnings(report);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("mediagen %s: %zu files (%d generated, %d real, %d up to date) in %.2f s\n", command.c_str(),
                    sink.written().size(), report.generated, report.copied, report.upToDate, seconds);
        return 0;
    } catch (const ManifestError& e) {
        for (const auto& p : e.problems()) std::fprintf(stderr, "mediagen: error: %s\n", p.c_str());
        std::fprintf(stderr, "mediagen: the media manifest has %zu problem(s); nothing was generated\n", e.problems().size());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen: error: %s\n", e.what());
        return 1;
    }
}
