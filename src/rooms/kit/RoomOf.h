#pragma once
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.h"
#include "engine/events/TouchPhase.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/Cue.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/Tap.h"
#include "screens/hud/GoBackButton.h"

namespace vantrel {

// The base of a concrete room R: the room contract plus R's touch table, a constant array of rows
// at the top of R's file. The table makes the room's hotspots (in table order, on top of the view)
// and, when it has a back row, its back button; each touch that reaches the acting phase runs the
// first matching row:
//
//     const Lobby::Tap Lobby::kTaps[] = {
//         back(&Lobby::onBack),
//         spot("door", kDoor, &Lobby::doorOpen, &Lobby::walkIn),
//         says("door", {}, "It's locked.", &Lobby::doorLocked),
//         look("plant", kPlant, kPlantLines),
//         cells("tile_", kTiles, &Lobby::onTile),     // a board of cells: see HotspotGrid
//     };
//
// A guard is a const member returning bool; a row with a guard matches only while it holds. Rows that
// share a hotspot name share its polygon (made by the first of them).
template <class R>
class RoomOf : public Room {
public:
    using Tap = vantrel::Tap<R>;
    using Cue = vantrel::Cue<R>;
    using FrameCue = vantrel::FrameCue<R>;
    using Guard = bool (R::*)() const;
    using Action = void (R::*)();
    using CellAction = void (R::*)(int);

protected:
    RoomOf(const RoomSpec& spec, std::span<const Tap> taps, std::shared_ptr<AssetManager> assets, Services& services,
           const std::string& phase = TouchPhase::ENDED)
        : Room(spec, std::move(assets), services), mTaps(taps), mPhase(phase) {}

    // ---- rows ------------------------------------------------------------------------------------
    static constexpr Tap back(Action action, Guard guard = nullptr) {
        return {.kind = TapKind::Back, .guard = guard, .action = action};
    }
    static constexpr Tap spot(std::string_view name, std::span<const Point> corners, Action action) {
        return {.kind = TapKind::Spot, .hotspot = name, .corners = corners, .action = action};
    }
    static constexpr Tap spot(std::string_view name, std::span<const Point> corners, Guard guard, Action action) {
        return {.kind = TapKind::Spot, .hotspot = name, .corners = corners, .guard = guard, .action = action};
    }
    static constexpr Tap says(std::string_view name, std::span<const Point> corners, std::string_view line,
                             Guard guard = nullptr) {
        return {.kind = TapKind::Say, .hotspot = name, .corners = corners, .guard = guard, .line = line};
    }
    static constexpr Tap look(std::string_view name, std::span<const Point> corners, const LookLines& lines,
                              Guard guard = nullptr) {
        return {.kind = TapKind::Look, .hotspot = name, .corners = corners, .guard = guard, .lines = lines};
    }
    // A board of cells, one hotspot a cell named `prefix` and the cell's number ("pos_07"); the lowest
    // numbered cell the touch hits runs the action with its number.
    static constexpr Tap cells(std::string_view prefix, const HotspotGrid& grid, CellAction action) {
        return {.kind = TapKind::Cells, .hotspot = prefix, .grid = &grid, .cellAction = action};
    }
    static constexpr Tap cells(std::string_view prefix, const HotspotGrid& grid, Guard guard, CellAction action) {
        return {.kind = TapKind::Cells, .hotspot = prefix, .guard = guard, .grid = &grid, .cellAction = action};
    }
    static constexpr Tap stopIf(Guard guard) { return {.kind = TapKind::StopIf, .guard = guard}; }
    static constexpr Tap otherwise(std::string_view line) { return {.kind = TapKind::Otherwise, .line = line}; }
    static constexpr Tap otherwise(Action action, Guard guard = nullptr) {
        return {.kind = TapKind::Otherwise, .guard = guard, .action = action};
    }
    // A polygon row whose hotspot stays out of the display tree.
    static constexpr Tap offTree(Tap row) {
        row.offTree = true;
        return row;
    }

    // ---- time ------------------------------------------------------------------------------------
    // Plays a timeline: each cue's action runs its seconds from now, in the room's animation group
    // (so none runs once the room has gone).
    void runTimeline(std::span<const Cue> cues) {
        R& self = static_cast<R&>(*this);
        for (const Cue& cue : cues) later(cue.at, [&self, action = cue.action] { (self.*action)(); });
    }
    // Plays the clip from its first frame; each cue's action runs once when playback reaches its
    // frame (see `playCues` in ClipFrames.h).
    void playCues(MovieClip& clip, std::span<const FrameCue> cues) {
        R& self = static_cast<R&>(*this);
        std::vector<ClipCue> actions;
        for (const FrameCue& cue : cues)
            actions.push_back({cue.at, [&self, action = cue.action] { (self.*action)(); }});
        vantrel::playCues(clip, actions);
    }

    // ---- the contract ----------------------------------------------------------------------------
    void createHotspots() override {
        for (const Tap& row : mTaps) {
            if (row.kind == TapKind::Cells && row.grid) {
                for (int cell : row.grid->cellNumbers())
                    hotspots().add(HotspotGrid::cellName(row.hotspot, cell), row.grid->corners(cell),
                                   row.offTree ? nullptr : this);
            }
            if (!row.hasPolygon() || row.corners.empty()) continue;
            hotspots().add(row.hotspot, row.corners, row.offTree ? nullptr : this);
        }
    }

    bool hasBackButton() const override {
        for (const Tap& row : mTaps)
            if (row.kind == TapKind::Back) return true;
        return false;
    }

    const std::string& actingPhase() const override { return mPhase; }

    std::vector<std::string> touchAreasNow() const override {
        const R& self = static_cast<const R&>(*this);
        std::vector<std::string> names;
        auto reach = [&](std::string name) {
            if (hotspots().isEnabled(name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        };
        for (const Tap& row : mTaps) {
            if (row.guard && !(self.*row.guard)()) continue;
            if (row.kind == TapKind::StopIf) break;
            if (row.kind == TapKind::Cells && row.grid)
                for (int cell : row.grid->cellNumbers()) reach(HotspotGrid::cellName(row.hotspot, cell));
            if (row.hasPolygon()) reach(std::string(row.hotspot));
        }
        return names;
    }

    std::vector<std::string_view> linesOf(std::string_view area) const override {
        std::vector<std::string_view> lines;
        for (const Tap& row : mTaps) {
            if (row.hotspot != area) continue;
            if (row.kind == TapKind::Say) lines.push_back(row.line);
            if (row.kind == TapKind::Look) lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        }
        return lines;
    }

    void dispatch(const Touch& touch, const DisplayObject* target) override {
        R& self = static_cast<R&>(*this);
        for (const Tap& row : mTaps) {
            if (row.guard && !(self.*row.guard)()) continue;
            switch (row.kind) {
            case TapKind::Back:
                if (!goback || target != goback->SourceImage.get()) continue;
                (self.*row.action)();
                return;
            case TapKind::StopIf:
                return;
            case TapKind::Otherwise:
                if (row.action) (self.*row.action)();
                else say(row.line);
                return;
            case TapKind::Cells:
                if (!row.grid) continue;
                for (int cell : row.grid->cellNumbers()) {
                    if (!hotspots().hit(HotspotGrid::cellName(row.hotspot, cell), touch.globalX(), touch.globalY()))
                        continue;
                    (self.*row.cellAction)(cell);
                    return;
                }
                continue;
            case TapKind::Spot:
            case TapKind::Say:
            case TapKind::Look:
                if (!hotspots().hit(row.hotspot, touch.globalX(), touch.globalY())) continue;
                if (row.kind == TapKind::Spot) (self.*row.action)();
                else if (row.kind == TapKind::Say) say(row.line);
                else lookAt(row.lines);
                return;
            }
        }
    }

private:
    std::span<const Tap> mTaps;
    std::string mPhase;
};

} // namespace vantrel
