#pragma once
#include <functional>
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The chemistry desk of the deep lab: a jar on a stand over a gas burner, its glass lid with a spout,
// tubing from the spout to a glass bowl with two electrodes, a power supply wired to the bowl, a cell
// on a plate and a book of three pages (read in place, kept open across visits).
//
// The recipe: one of the eight jars (dry or with water, with or without the red metal and iodine) on
// the stand, the metal and the iodine added there, the lid on, then the burner: a 12 s reaction
// carries the dissolved metal into the bowl. Any other jar on the burner flares up and dies down
// (with steam while the lid is off) and the player comments on it. DNA from the test tube goes into
// the bowl before or after; the power supply then grows a slime, from which the injector is filled.
// Each timed sequence keeps every touch away until it ends; one that ends while a later one runs
// leaves the touches to the later one.
//
// Record "DeepLabDesk": "JarAttached", "WaterAttached", "RockAttached", "IodineAttached" ("Yes",
// "No"), "RockMelted", "DNAAttached", "DNARockFried", "SamplePickedUp" ("Yes"), "Cell" ("PickedUp"),
// "Lid" ("On", "Off"), "Book" ("open", "closed"), "BookCurrentPage" (the ints 0, 1, 2); the deep lab
// and the hints read it.
class DeepLabDesk final : public RoomOf<DeepLabDesk> {
public:
    static const Tap kTaps[];
    static constexpr double FLAME_UP_SECONDS = 1;
    static constexpr double FLAME_DOWN_SECONDS = 2;
    static constexpr double STEAM_DELAY_SECONDS = 1;
    static constexpr double STEAM_UP_SECONDS = 1;
    static constexpr double STEAM_DOWN_SECONDS = 2;
    static constexpr double SPARK_SECONDS = 1;
    static constexpr double SLIME_SECONDS = 3;
    static constexpr double SLIME_DRIP_SECONDS = 1;
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;

    DeepLabDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool JarAttached = false;
    bool WaterAttached = false;
    bool RockAttached = false;
    bool IodineAttached = false;
    // True while the lid lies on the desk; false while it sits on the jar.
    bool LidOff = true;
    bool RockMelted = false;
    bool DNAAttached = false;
    bool DNARockFried = false;
    bool SamplePickedUp = false;
    bool CellPickedUp = false;

    std::shared_ptr<Image> jar, jarWater, jarPink, lid_off, lid_on, lid_pink, cell, bowl_purple, bowl, glass_yellow,
        glass_twist_one, glass_twist_two, glass_tube, glass_drip, glass_black, glass_purple, slime, slimeDrip, spark,
        fire, steam;
    // The desk's own book, whose pages are the shared sheet's.
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }
    bool rockMelted() const { return RockMelted; }

    void onBack();
    void openBook();
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }
    void CellHandler();
    void LidHandler();
    void JarHandler();
    void putJarOn();
    void addToJar(bool metal);
    void showContents();
    void RemoveJar();
    void GasHandler();
    void PotHandler();
    void pourDna();
    void PowerSupplyHandler();

    // The burner's flame rises, then `then` runs; it dies down, then the touches come back (unless a
    // later sequence runs) and comment n shows.
    void flameUp(std::function<void()> then);
    void FadeOutFire(int sequence, int n);
    // Runs step `index` of the reaction (once the flame is up) as part of sequence `sequence`.
    void reactionStep(int sequence, size_t index);
    void FadeOutSteam(int sequence);
    void SlimeDripTween(int sequence);
    void PlayMonsterBeat();
    void FinishDialogue(int n);

    // A timed sequence begins: touches wait; its number.
    int startSequence();
    // Sequence `sequence` has ended: touches come back unless a later one has started since.
    void endSequence(int sequence);
    int mSequence = 0;
};

} // namespace vantrel
