#include "script/engine/Engine.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

THalEngine::THalEngine() : result_(std::make_unique<Variant>()) {
    Variant* result = result_.get();
    internalVar_ = providers_.RegisterGlobalVarProvider(
        "__InternalVar", [](const std::string& name) { return SameText(name, "Result") ? 0 : -1; },
        [result](int32_t id, Variant& value) {
            if (id == 0) value = *result;
        },
        [result](int32_t id, const Variant& value) {
            if (id == 0) *result = value;
        });
}

THalEngine::~THalEngine() = default;

void THalEngine::DispatchMessages() {
    if (!hook_) return;
    // Reading the clock costs more than a token; look at it every few calls.
    if ((++calls_ & 15u) != 1u) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastDispatch_ < interval_) return;
    lastDispatch_ = now;
    hook_();
}
