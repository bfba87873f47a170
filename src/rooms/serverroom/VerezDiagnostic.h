#pragma once
#include <array>
#include <string_view>

namespace vantrel {

// The computer's AI diagnostic as a model over the computer's lid, the cube in its core and the four
// errors, apart from its pictures and timing. Its states: locked (no passcode yet), waiting for the
// lid to close or for a cube, running, searching (the discs turning until the four errors are
// found), the question (repair?), repairing, and repaired. Each run, and each repair, checks the
// lid first, then the cube.
class VerezDiagnostic {
public:
    static constexpr int ERRORS = 4;

    enum class State { Locked, Waiting, Running, Searching, Question, Repairing, Repaired };

    struct Machine {
        bool lidClosed = false;
        bool cubeAttached = false;
    };

    // The message a panel is built with ({}: none, the cube and discs show), and its state.
    static constexpr std::string_view builtMessage(bool passCodeSolved, Machine machine) {
        if (!passCodeSolved) return "popup_running";
        if (!machine.lidClosed) return "popup_dia_close";
        if (!machine.cubeAttached) return "popup_dia_noadimm";
        return {};
    }
    static constexpr State builtState(bool passCodeSolved, Machine machine, bool repaired) {
        if (!passCodeSolved) return State::Locked;
        if (!machine.lidClosed || !machine.cubeAttached) return State::Waiting;
        return repaired ? State::Repaired : State::Searching;
    }

    // A run's result: "popup_dia_complete" when both steps pass, else what is missing.
    static constexpr std::string_view resultMessage(Machine machine) {
        if (!machine.lidClosed) return "popup_dia_close";
        if (!machine.cubeAttached) return "popup_dia_noadimm";
        return "popup_dia_complete";
    }
    static constexpr bool passes(Machine machine) { return machine.lidClosed && machine.cubeAttached; }

    // A repair's failure message, or {} when it succeeds.
    static constexpr std::string_view repairFailure(Machine machine) {
        if (!machine.lidClosed) return "popup_repair_close";
        if (!machine.cubeAttached) return "popup_repair_noadimm";
        return {};
    }

    static constexpr bool allFound(const std::array<bool, ERRORS>& found) {
        for (bool one : found)
            if (!one) return false;
        return true;
    }
};

} // namespace vantrel
