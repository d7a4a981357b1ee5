#pragma once
// The script engine: one object holding every registry a compilation and a run
// need, built before any compilation. Tests build isolated engines.
//
// The compiler may rely on:
// - Routines(), Constants(), Providers(), Classes(): the registries
//   (Registry.h), filled by the binding units before any compilation;
// - the built-in provider "__InternalVar" (number InternalVarProvider(), known
//   to every script, name "Result" in any case as ID 0) holding ScriptResult();
// - DispatchMessages(): call it freely (for example before every token); it
//   calls the message hook at most once every MessageInterval().
#include "script/engine/Registry.h"

#include <chrono>
#include <functional>
#include <memory>

class THalEngine {
public:
    using MessageHook = std::function<void()>;

    THalEngine();
    ~THalEngine();
    THalEngine(const THalEngine&) = delete;
    THalEngine& operator=(const THalEngine&) = delete;

    TFunList& Routines() { return routines_; }
    const TFunList& Routines() const { return routines_; }
    TResConstList& Constants() { return constants_; }
    const TResConstList& Constants() const { return constants_; }
    TDynaVars& Providers() { return providers_; }
    const TDynaVars& Providers() const { return providers_; }
    THalClassTable& Classes() { return classes_; }
    const THalClassTable& Classes() const { return classes_; }

    // The shared script result: the one variable of the built-in provider.
    Variant& ScriptResult() { return *result_; }
    int32_t InternalVarProvider() const { return internalVar_; }

    // The hook through which the script component dispatches pending interface
    // messages during long compilations.
    void SetMessageHook(MessageHook hook) { hook_ = std::move(hook); }
    const MessageHook& GetMessageHook() const { return hook_; }
    void SetMessageInterval(std::chrono::milliseconds interval) { interval_ = interval; }
    std::chrono::milliseconds MessageInterval() const { return interval_; }
    // Calls the hook when one is set and the interval has passed since the last
    // call; cheap otherwise.
    void DispatchMessages();

private:
    TFunList routines_;
    TResConstList constants_;
    TDynaVars providers_;
    THalClassTable classes_;
    std::unique_ptr<Variant> result_;
    int32_t internalVar_ = -1;

    MessageHook hook_;
    std::chrono::milliseconds interval_{10};
    std::chrono::steady_clock::time_point lastDispatch_{};
    unsigned calls_ = 0;
};
