/*
 * Looks for conflicts between the entries of a whole manifest and gathers the messages in one
 * RuleReport, so that a run does not stop at the first problem. Paths, groups and fonts are
 * checked straight from the manifest. Load groups are first turned into sets of sheets that can
 * share memory, and the two checks on sub-texture names then work set by set. These sets point at
 * the manifest's own atlas entries, so the manifest must stay alive and unchanged while they are
 * in use.
 */
#include "Rules.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace vantrel::mediagen {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string sizeText(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// A named picture somewhere in the manifest: a sub-texture of a sheet or a loose picture.
struct Placed {
    std::string name;
    Size shown;
    std::string where;   // the sheet or picture path
    std::string source;  // manifest file
};

// Pictures, atlases, sounds and other files share one map, so a sound and a picture with the same
// path clash too.
void checkPaths(const Manifest& m, RuleReport& report) {
    std::map<std::string, std::string> seen; // lower-case path -> "path (source)"
    auto claim = [&](const std::string& path, const std::string& source) {
        std::string key = lower(path);
        // emplace leaves an existing entry alone, so a third copy is also reported against the
        // first. "img/Door.png" and "img/door.png" both give the key "img/door.png".
        auto [it, fresh] = seen.emplace(key, path + " (" + source + ")");
        if (!fresh)
            report.errors.push_back(source + ": \"" + path + "\" is listed twice (also " + it->second +
                                    "); paths that differ only in case count as the same file");
    };
    for (const auto& p : m.pictures) claim(p.path, p.source);
    for (const auto& a : m.atlases) {
        claim(a.imagePath, a.source);
        claim(a.xmlPath, a.source);
    }
    for (const auto& s : m.sounds) claim(s.path, s.source);
    for (const auto& f : m.files) claim(f.path, f.source);
}

std::vector<Placed> allPlaced(const Manifest& m) {
    std::vector<Placed> out;
    for (const auto& a : m.atlases)
        for (const auto& t : a.textures) out.push_back({t.name, t.shownSize(), a.imagePath, a.source});
    for (const auto& p : m.pictures) out.push_back({assetName(p.path), p.size, p.path, p.source});
    return out;
}

// Trailing digits of a frame name ("flame_007" -> "007").
std::string trailingDigits(const std::string& name) {
    // Walks back over the digits at the end: in "flame_007" i goes from 9 to 6. Without such
    // digits the result is empty.
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    return name.substr(i);
}

void checkGroups(const Manifest& m, RuleReport& report) {
    std::vector<Placed> placed = allPlaced(m);
    // The source is part of the key: two manifest files may each have a group of the same name. A
    // repeated group is reported but still goes through the checks below.
    std::set<std::pair<std::string, std::string>> names; // (source, group name)
    for (const auto& g : m.groups) {
        std::string label = g.source + ": group \"" + g.name + "\"";
        if (!names.insert({g.source, g.name}).second) report.errors.push_back(label + " is declared twice");
        std::vector<Placed> members;
        if (!g.prefix.empty()) {
            // rfind with position 0 can match at the very start only, so this is a starts-with
            // test. A prefix collects from the group's own manifest file and, unlike listed names,
            // does not fall back to others.
            for (const auto& p : placed)
                if (p.source == g.source && p.name.rfind(g.prefix, 0) == 0) members.push_back(p);
            if (members.empty()) {
                report.errors.push_back(label + ": no texture of this manifest file starts with \"" + g.prefix + "\"");
                continue;
            }
        } else {
            // Remembered rather than acted on at once, so that each absent name of the group gets
            // its message before the size check is skipped.
            bool missing = false;
            for (const auto& name : g.textures) {
                // This screen's own pictures first; a name found nowhere here may be a shared one.
                std::vector<Placed> local, global;
                for (const auto& p : placed) {
                    if (p.name != name) continue;
                    (p.source == g.source ? local : global).push_back(p);
                }
                const auto& found = local.empty() ? global : local;
                if (found.empty()) {
                    report.errors.push_back(label + ": no sheet or picture holds a texture named \"" + name + "\"");
                    missing = true;
                }
                // Every copy found joins, not one per name: if two sheets of this manifest file
                // hold the name, both must agree in size.
                members.insert(members.end(), found.begin(), found.end());
            }
            if (missing) continue;
        }
        // For a group with neither prefix nor textures, members is empty; all_of is then true
        // without calling the lambda, so front() is not reached.
        bool same = std::all_of(members.begin(), members.end(),
                                [&](const Placed& p) { return p.shown == members.front().shown; });
        if (!same) {
            std::string rule = g.kind == GroupKind::Swap
                                   ? "pictures that replace each other in one image must have the same size"
                                   : "all frames of one clip must have the same size";
            std::string detail;
            std::map<std::pair<int, int>, std::vector<std::string>> bySize;
            for (const auto& p : members) bySize[{p.shown.width, p.shown.height}].push_back(p.name + " (" + p.where + ")");
            for (const auto& [sz, list] : bySize) {
                detail += "\n    " + sizeText({sz.first, sz.second}) + ":";
                for (const auto& n : list) detail += " " + n;
            }
            report.errors.push_back(label + ": " + rule + ", but they differ:" + detail);
        }
        if (g.kind == GroupKind::Clip) {
            // Frames "walk_1" to "walk_10" give the widths 1 and 2 and fail, because by name
            // "walk_10" sorts before "walk_2". A name without a number counts as width 0, so it
            // cannot be mixed with numbered ones.
            std::set<size_t> widths;
            for (const auto& p : members) widths.insert(trailingDigits(p.name).size());
            if (widths.size() > 1)
                report.errors.push_back(label + ": frame numbers must be zero-padded to one width so that name order is frame order");
        }
    }
}

// A set of sheets that can be in memory at once, with how to name it in a message.
struct LoadSet {
    std::string label;
    // Not owned; they point into the manifest's atlases. One sheet may appear twice, for instance
    // when a room lists a sheet that an always-loaded group also holds, so readers of a set must
    // skip repeats.
    std::vector<const AtlasEntry*> sheets;
};

// Every set of sheets that can be loaded together. A walk loads the room it goes to while the room
// it leaves is still there, so each walk is one set: the room's own sheets with those of that one
// target and the always-loaded groups. Two targets of one room are never loaded together. A room
// that walks nowhere yet is a set with the always-loaded groups, and so are these groups alone.
std::vector<LoadSet> loadSets(const Manifest& m, RuleReport& report) {
    std::map<std::string, const AtlasEntry*> sheets; // image path without extension -> atlas
    for (const auto& a : m.atlases) sheets[stripExtension(a.imagePath)] = &a;

    std::map<std::string, const LoadGroupEntry*> groups;
    for (const auto& g : m.loadGroups) {
        if (!groups.emplace(g.name, &g).second)
            report.errors.push_back(g.source + ": load group \"" + g.name + "\" is declared twice (also in " + groups[g.name]->source + ")");
    }

    auto resolve = [&](const LoadGroupEntry& g) {
        std::vector<const AtlasEntry*> out;
        for (const auto& s : g.sheets) {
            auto it = sheets.find(stripExtension(s));
            if (it == sheets.end())
                report.errors.push_back(g.source + ": load group \"" + g.name + "\": no atlas \"" + s + "\" is listed in the manifest");
            else out.push_back(it->second);
        }
        return out;
    };
    // Each group is resolved once, up front: a walk may lead to a group declared later, and
    // resolving again for each set would repeat the error for an unknown sheet.
    std::map<std::string, std::vector<const AtlasEntry*>> resolved;
    for (const auto& g : m.loadGroups) resolved[g.name] = resolve(g);

    std::vector<const AtlasEntry*> resident;
    std::string residentNames;
    for (const auto& g : m.loadGroups)
        if (g.always) {
            resident.insert(resident.end(), resolved[g.name].begin(), resolved[g.name].end());
            residentNames += (residentNames.empty() ? "" : ", ") + g.name;
        }
    auto withResident = [&](LoadSet set) {
        if (!residentNames.empty()) set.label += " (and the always-loaded " + residentNames + ")";
        set.sheets.insert(set.sheets.end(), resident.begin(), resident.end());
        return set;
    };

    std::vector<LoadSet> sets;
    for (const auto& g : m.loadGroups) {
        if (g.always) continue;
        const std::vector<const AtlasEntry*>& own = resolved[g.name];
        // Turns true for a declared target only, so a room whose targets are all undeclared still
        // gets the set without a walk.
        bool walks = false;
        for (const auto& other : g.walksTo) {
            auto it = groups.find(other);
            if (it == groups.end()) {
                report.warnings.push_back(g.source + ": load group \"" + g.name + "\" walks to \"" + other +
                                          "\", which no manifest file declares yet");
                continue;
            }
            walks = true;
            // A room "A" that walks to B and C gives two sets, A with B and A with C, so a clash
            // between B and C is not reported on A's account.
            LoadSet set{"\"" + g.name + "\" with " + other, own};
            set.sheets.insert(set.sheets.end(), resolved[other].begin(), resolved[other].end());
            sets.push_back(withResident(std::move(set)));
        }
        if (!walks) sets.push_back(withResident({"\"" + g.name + "\"", own}));
    }
    // Without this set, a clash among the always-loaded groups would go unseen in a manifest that
    // has no other load groups.
    if (!resident.empty()) sets.push_back({"the always-loaded " + residentNames, resident});
    return sets;
}

void checkSharedNames(const std::vector<LoadSet>& sets, RuleReport& report) {
    // Kept across the sets, since the same two sheets can meet in many of them; the message names
    // the first such set.
    std::set<std::string> reported;
    for (const auto& set : sets) {
        // Holds the first sheet found with each name; later ones are compared with that one, not
        // with each other.
        std::map<std::string, std::pair<const AtlasEntry*, const SubTextureEntry*>> names;
        std::set<const AtlasEntry*> done;
        for (const AtlasEntry* a : set.sheets) {
            if (!done.insert(a).second) continue;
            for (const auto& t : a->textures) {
                auto [it, fresh] = names.emplace(t.name, std::make_pair(a, &t));
                if (fresh) continue;
                const SubTextureEntry& first = *it->second.second;
                // Sharing a name is allowed while size and frame are both equal; a frame on one
                // side only counts as a difference.
                if (first.size == t.size && first.frame == t.frame) continue;
                std::string a1 = it->second.first->imagePath, a2 = a->imagePath;
                // Ordering the two paths gives one key for both directions: A walking to B and B
                // walking to A load the same sheets in opposite order.
                std::string key = t.name + "|" + std::min(a1, a2) + "|" + std::max(a1, a2);
                if (!reported.insert(key).second) continue;
                auto describe = [](const SubTextureEntry& s) {
                    std::string d = sizeText(s.size);
                    if (s.frame) d += " (frame " + sizeText({(*s.frame)[2], (*s.frame)[3]}) + ")";
                    return d;
                };
                report.errors.push_back("sub-texture \"" + t.name + "\" is " + describe(first) + " in " + a1 + " but " +
                                        describe(t) + " in " + a2 + ", and both sheets can be loaded at the same time (load group " +
                                        set.label + "); rename one or give both the same size");
            }
        }
    }
}

// A clip collects every loaded texture whose name starts with its prefix: in any set of sheets
// loaded together, such a texture must be one of the clip's own frames, and no frame may be held by
// two sheets (the clip would show it twice).
void checkClipPrefixes(const Manifest& m, const std::vector<LoadSet>& sets, RuleReport& report) {
    for (const auto& g : m.groups) {
        if (g.kind != GroupKind::Clip || g.prefix.empty()) continue;
        // A frame is a sheet together with a name, so a texture of the same name in another
        // manifest file's sheet is no frame of this clip.
        std::set<std::pair<const AtlasEntry*, std::string>> frames;
        std::set<const AtlasEntry*> clipSheets;
        for (const auto& a : m.atlases)
            if (a.source == g.source)
                for (const auto& t : a.textures)
                    if (t.name.rfind(g.prefix, 0) == 0) {
                        frames.insert({&a, t.name});
                        clipSheets.insert(&a);
                    }
        std::set<std::string> reported;
        for (const auto& set : sets) {
            // Repeats must go, or a sheet listed twice in the set would look like two holders of
            // each of its frames.
            std::vector<const AtlasEntry*> loaded;
            for (const AtlasEntry* a : set.sheets)
                if (std::find(loaded.begin(), loaded.end(), a) == loaded.end()) loaded.push_back(a);
            if (std::none_of(loaded.begin(), loaded.end(), [&](const AtlasEntry* a) { return clipSheets.count(a) > 0; }))
                continue;
            std::map<std::string, std::vector<const AtlasEntry*>> holders;
            for (const AtlasEntry* a : loaded)
                for (const auto& t : a->textures)
                    if (t.name.rfind(g.prefix, 0) == 0) holders[t.name].push_back(a);
            for (const auto& [name, atlases] : holders) {
                // Strangers are looked for first, so a foreign sheet that repeats a frame's name
                // is reported as a stranger, not as a second holder. With the prefix "flame_", a
                // "flame_big" from another manifest file's sheet is one too.
                auto stranger = std::find_if(atlases.begin(), atlases.end(),
                                             [&, &name = name](const AtlasEntry* a) { return !frames.count({a, name}); });
                std::string problem;
                if (stranger != atlases.end())
                    problem = "\"" + name + "\" in " + (*stranger)->imagePath + " starts with its prefix \"" + g.prefix +
                              "\" but is not one of its frames";
                else if (atlases.size() > 1)
                    problem = "its frame \"" + name + "\" is held by both " + atlases[0]->imagePath + " and " +
                              atlases[1]->imagePath + ", so the clip would show it twice";
                else
                    continue;
                // The text does not mention the set, so a problem met in several sets is reported
                // once, with the first set's label.
                if (!reported.insert(problem).second) continue;
                report.errors.push_back(g.source + ": clip \"" + g.name + "\": " + problem +
                                        ", and both can be loaded at the same time (load group " + set.label + "); rename the texture");
            }
        }
    }
}

void checkFonts(const Manifest& m, RuleReport& report) {
    // Two separate sets, so a face may share its name with a file; both are compared in small
    // letters.
    std::set<std::string> faces, files;
    for (const auto& f : m.fonts) {
        if (!faces.insert(lower(f.face)).second)
            report.errors.push_back(f.source + ": font face \"" + f.face + "\" is declared twice (face names are matched without regard to case)");
        if (!files.insert(lower(f.file)).second)
            report.errors.push_back(f.source + ": font file name \"" + f.file + "\" is used twice");
    }
}

} // namespace

RuleReport checkRules(const Manifest& manifest) {
    RuleReport report;
    checkPaths(manifest, report);
    checkGroups(manifest, report);
    std::vector<LoadSet> sets = loadSets(manifest, report);
    checkSharedNames(sets, report);
    checkClipPrefixes(manifest, sets, report);
    checkFonts(manifest, report);
    return report;
}

} // namespace vantrel::mediagen
