#pragma once

// The music tracks: X(track, field, id, file, asset name, skipped while playing).
#define VANTREL_MUSIC_TRACKS(X) \
    X(ErrieAlley, MUS_ErrieAlley, "ErrieAlley", "./media/audio/music/ErrieAlley.mp3", "ErrieAlley", false) \
    X(DravickTwo, MUS_DravickTwo, "DravickTwo", "./media/audio/music/DravickTwo.mp3", "DravickTwo", false) \
    X(DravickOne, MUS_DravickOne, "DravickOne", "./media/audio/music/DravickOne.mp3", "DravickOne", false) \
    X(WierdScifi, MUS_WierdScifi, "WierdScifi", "./media/audio/music/WierdScifi.mp3", "WierdScifi", false) \
    X(Solo, MUS_Solo, "Solo", "./media/audio/music/Solo.mp3", "Solo", false) \
    X(Phantom, MUS_Phantom, "Phantom", "./media/audio/music/Phantom.mp3", "Phantom", false) \
    X(SoYoung, MUS_SoYoung, "SoYoung", "./media/audio/music/SoYoung.mp3", "SoYoung", false) \
    X(MarsLanding, MUS_MarsLanding, "MarsLanding", "./media/audio/music/MarsLanding.mp3", "MarsLanding", false) \
    X(RansomRetreat, MUS_RansomRetreat, "RansomRetreat", "./media/audio/music/RansomRetreat.mp3", "RansomRetreat", false) \
    X(StarryNight, MUS_StarryNight, "StarryNight", "./media/audio/music/StarryNight.mp3", "StarryNight", false) \
    X(LightBeam, MUS_LightBeam, "LightBeam", "./media/audio/music/LightBeam.mp3", "LightBeam", false) \
    X(DeepSpace, MUS_DeepSpace, "DeepSpace", "./media/audio/music/DeepSpace.mp3", "DeepSpace", true) \
    X(JamLoop, MUS_JamLoop, "JamLoop", "./media/audio/music/JamLoop.mp3", "JamLoop", true) \
    X(SpeedDial, MUS_SpeedDial, "SpeedDial", "./media/audio/music/SpeedDial.mp3", "SpeedDial", true) \
    X(XFiles, MUS_XFiles, "XFiles", "./media/audio/music/XFiles.mp3", "XFiles", true) \
    X(MonsterBeat, MUS_MonsterBeat, "MonsterBeat", "./media/audio/music/MonsterBeat.mp3", "MonsterBeat", true) \
    X(SubBop, MUS_SubBop, "SubBop", "./media/audio/music/SubBop.mp3", "SubBop", true) \
    X(MorGu, MUS_MorGu, "MorGu", "./media/audio/music/MorGu.mp3", "MorGu", true) \
    X(DarkDance, MUS_DarkDance, "DarkDance", "./media/audio/music/DarkDance.mp3", "DarkDance", true) \
    X(CharmsSoft, MUS_CharmsSoft, "CharmsSoft", "./media/audio/music/CharmsSoft.mp3", "CharmsSoft", true) \
    X(Potash, MUS_Potash, "Potash", "./media/audio/music/Potash.mp3", "Potash", true) \
    X(Doom, MUS_Doom, "Doom", "./media/audio/music/Doom.mp3", "Doom", true) \
    X(Ezekiel, MUS_Ezekiel, "Ezekiel", "./media/audio/music/Ezekiel.mp3", "Ezekiel", true) \
    X(TenseOut, MUS_TenseOut, "TenseOut", "./media/audio/music/TenseOut.mp3", "TenseOut", true) \
    X(SoulSearch, MUS_SoulSearch, "SoulSearch", "./media/audio/music/SoulSearch.mp3", "SoulSearch", true) \
    X(MouseTrap, MUS_MouseTrap, "MouseTrap", "./media/audio/music/MouseTrap.mp3", "MouseTrap", true) \
    X(Harper, MUS_Harper, "Harper", "./media/audio/music/Harper.mp3", "Harper", true) \
    X(SciFiWhistle, MUS_SciFiWhistle, "SciFiWhistle", "./media/audio/music/ScifWhistle_v001a002.mp3", "ScifWhistle_v001a002", true) \
    X(Empty, MUS_empty, "empty", "./media/audio/music/empty.mp3", "empty", false) \
    X(MainTheme, MUS_MainTheme, "MainTheme", "./media/audio/music/MainTheme_01.mp3", "MainTheme_01", true)
