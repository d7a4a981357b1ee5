#pragma once
// The form-file reader: the original library's form files in their text form
// ("object Name: TClass ... end") and their binary form ("TPF0", with or
// without the resource header), read into a root component. Components are
// made through the class registry, owned by the root, and events are bound by
// handler name on the root (or through the caller's resolver).
#include "platform/vcl/DfmFile.h"
#include "platform/vcl/Component.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TFormReadOptions {
    // For messages.
    std::string fileName;
    // Finds the handler of an event: the std::function of the event's type in a
    // std::any, or an empty any to leave the event unbound. Without one, the
    // root's MethodAddress answers, and a handler it does not know is an error.
    std::function<std::any(TComponent* component, const TEventInfo& event,
                           const std::string& handlerName)>
        findMethod;
    // Properties the layer does not model are skipped with a line on standard
    // error; set false to skip them silently.
    bool reportSkipped = true;
};

// Reads the form file's root object into root: its properties and its
// components (created, or found among the root's components by name).
void ReadComponentFromDfm(const TDfmObject& dfm, TComponent* root, const TFormReadOptions& options);
void ReadComponentFromString(const std::string& data, TComponent* root,
                             const TFormReadOptions& options = {});
// File names are program strings.
void ReadComponentFromFile(const std::string& fileName, TComponent* root,
                           TFormReadOptions options = {});
// Makes the root of the class the file names (found through the class
// registry), owned by owner, and reads it.
TComponent* CreateComponentFromFile(const std::string& fileName, TComponent* owner,
                                    TFormReadOptions options = {});
