#pragma once
// Finding text in a buffer, line by line (a pattern with line ends matches
// across lines). Case folding uses the Windows-1250 letters.
#include "platform/edit/EditBuffer.h"

#include <bitset>
#include <string_view>

struct TSearchQuery {
    std::string_view pattern;
    bool matchCase = false;
    bool wholeWord = false;
    bool backwards = false;
    // Word characters for whole-word matching.
    std::bitset<256> wordChars;
    // Hits must lie within [scopeBegin, scopeEnd].
    TTextPos scopeBegin{0, 0};
    TTextPos scopeEnd{1 << 30, 1 << 30};
};

// The first hit at or after from (backwards: the last hit ending at or before
// from). Answers false when there is none.
bool FindInBuffer(const TEditBuffer& buffer, const TSearchQuery& query, TTextPos from,
                  TTextPos& hitStart, TTextPos& hitEnd);
