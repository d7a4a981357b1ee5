#include "shell/forms/NMHTTP.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"

namespace {
void defineHttp(TClassInfo& ci) {
    SetComponentFactory<TNMHTTP>(ci);
}
} // namespace

K_DEFINE_CLASS_INIT(TNMHTTP, TComponent, defineHttp)
