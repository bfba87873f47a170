#pragma once
#include <memory>

namespace vantrel {

class ContaimentCalibratorEmbedded;
class ContainmentInteriorEmbedded;
class ContainmentQuantumEmbedded;
class CryptoBookEmbedded;
class DeepLabDeskEmbedded;
class GreenHouseVenusEmbedded;
class LiftEmbedded;
class MadMagEmbedded;
class NoteBookOneEmbedded;
class NoteBookTwoEmbedded;
class RocketRoomEmbedded;
class SpinWheelEmbedded;

// The twelve shared sprite-sheet groups: the preloader fills them and hands them to the root,
// which keeps them for the rooms. Both hold them under the same names.
struct SheetGroups {
    std::shared_ptr<SpinWheelEmbedded> SpinWheelImages;
    std::shared_ptr<CryptoBookEmbedded> CryptoBookImages;
    std::shared_ptr<NoteBookOneEmbedded> NoteBookOneImages;
    std::shared_ptr<NoteBookTwoEmbedded> NoteBookTwoImages;
    std::shared_ptr<MadMagEmbedded> MadMagImages;
    std::shared_ptr<ContaimentCalibratorEmbedded> ContaimentCalibratorImages;
    std::shared_ptr<ContainmentInteriorEmbedded> ContainmentInteriorImages;
    std::shared_ptr<ContainmentQuantumEmbedded> ContainmentQuantumImages;
    std::shared_ptr<DeepLabDeskEmbedded> DeepLabDeskImages;
    std::shared_ptr<GreenHouseVenusEmbedded> GreenHouseVenusImages;
    std::shared_ptr<LiftEmbedded> LiftImages;
    std::shared_ptr<RocketRoomEmbedded> RocketRoomImages;
};

} // namespace vantrel
