#include "script/engine/Machine.h"

#include "platform/rtl/Variant.h"
#include "script/engine/Engine.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Slot values. The machine keeps the common kinds unboxed (no allocation for
// integers) and shares strings between slots until one is written, so a move
// costs nothing and appending to a string that no other slot holds is done in
// place. Every other variant kind is boxed. The variant type word of a value
// follows from its kind: Int, Real, Bool, Str and Ref are the variant types
// integer, double, boolean, string and empty; a box never holds one of these.

struct StrRep {
    uint32_t refs = 1;
    std::string s;
};

struct BoxRep {
    uint32_t refs = 1;
    Variant v;
};

class Value {
public:
    enum Kind : uint8_t { Int, Real, Bool, Ref, Str, Box }; // Str and above are shared

    Value() noexcept { u_.raw = 0; }
    ~Value() { release(); }
    Value(const Value& o) noexcept : k_(o.k_), u_(o.u_) { retain(); }
    Value& operator=(const Value& o) noexcept {
        // Str and Box are 4 and 5: one test finds that neither side is shared.
        static_assert(Str == 4 && Box == 5);
        if (((k_ | o.k_) & 4) == 0) {
            k_ = o.k_;
            u_ = o.u_;
            return *this;
        }
        o.retain();
        release();
        k_ = o.k_;
        u_ = o.u_;
        return *this;
    }

    Kind kind() const { return k_; }
    int32_t i() const { return u_.i; }
    double d() const { return u_.d; }
    bool b() const { return u_.b; }
    uint32_t h() const { return u_.h; }
    const std::string& str() const { return u_.s->s; }
    const Variant& box() const { return u_.x->v; }

    bool unshared() const { return k_ < Str; }
    // Writes over a value known to be unshared (nothing to release).
    void putInt(int32_t v) {
        k_ = Int;
        u_.i = v; // the loop that uses this reads it back as 4 bytes
    }
    void putBool(bool v) {
        k_ = Bool;
        u_.raw = v ? 1 : 0;
    }

    void setInt(int32_t v) {
        release();
        k_ = Int;
        u_.raw = uint32_t(v);
    }
    void setReal(double v) {
        release();
        k_ = Real;
        u_.d = v;
    }
    void setBool(bool v) {
        release();
        k_ = Bool;
        u_.raw = v ? 1 : 0;
    }
    void setRef(uint32_t h) {
        release();
        k_ = Ref;
        u_.raw = h;
    }
    void setStr(std::string s) {
        StrRep* r = new StrRep;
        r->s = std::move(s);
        release();
        k_ = Str;
        u_.s = r;
    }
    void setBox(Variant v) {
        BoxRep* r = new BoxRep;
        r->v = std::move(v);
        release();
        k_ = Box;
        u_.x = r;
    }

    // The string for writing; copied first when another value shares it.
    std::string& mutableStr() {
        if (u_.s->refs > 1) {
            StrRep* r = new StrRep;
            r->s.reserve(u_.s->s.size() + 16);
            r->s = u_.s->s;
            --u_.s->refs;
            u_.s = r;
        }
        return u_.s->s;
    }
    Variant& mutableBox() {
        if (u_.x->refs > 1) {
            BoxRep* r = new BoxRep;
            r->v = u_.x->v;
            --u_.x->refs;
            u_.x = r;
        }
        return u_.x->v;
    }

    void assign(const Variant& v) {
        switch (v.VType()) {
        case varInteger:
            setInt(v.AsInteger());
            break;
        case varDouble:
            setReal(v.AsDouble());
            break;
        case varBoolean:
            setBool(v.AsBoolean());
            break;
        case varEmpty:
            setRef(v.ObjectHandle());
            break;
        case varString:
            setStr(*v.StringPtr());
            break;
        default:
            setBox(v);
            break;
        }
    }

    Variant toVariant() const {
        switch (k_) {
        case Int:
            return Variant(u_.i);
        case Real:
            return Variant(u_.d);
        case Bool:
            return Variant(u_.b);
        case Ref:
            return Variant::FromObject(u_.h);
        case Str:
            return Variant(u_.s->s);
        case Box:
            return u_.x->v;
        }
        return Variant();
    }

    // The payload read as an object reference, as Variant::ObjectHandle does.
    uint32_t objectHandle() const {
        switch (k_) {
        case Ref:
            return u_.h;
        case Int:
            return uint32_t(u_.i);
        case Box:
            return u_.x->v.ObjectHandle();
        default:
            return 0;
        }
    }

private:
    void retain() const {
        if (k_ >= Str) {
            if (k_ == Str) {
                ++u_.s->refs;
            } else {
                ++u_.x->refs;
            }
        }
    }
    // Inline for the unshared kinds, which are most of what a loop writes.
    void release() {
        if (k_ >= Str) releaseShared();
    }
    [[gnu::noinline]] void releaseShared() {
        if (k_ == Str) {
            if (--u_.s->refs == 0) delete u_.s;
        } else if (--u_.x->refs == 0) {
            delete u_.x;
        }
    }

    Kind k_ = Int;
    union {
        int32_t i;
        double d;
        bool b;
        uint32_t h;
        // Every payload is written whole, so the 8-byte copy of a move that
        // follows reads it straight from the store (a 4-byte store read back
        // as 8 bytes stalls the processor).
        uint64_t raw;
        StrRep* s;
        BoxRep* x;
    } u_;
};

// Strict equality of opcodes 13 and 15: different type words are never equal.
// tick is called for every pair of array elements compared (null: not counted).
bool strictEqual(const Value& a, const Value& b, void (*tick)(void*) = nullptr,
                 void* context = nullptr) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case Value::Int:
        return a.i() == b.i();
    case Value::Real:
        return a.d() == b.d();
    case Value::Bool:
        return a.b() == b.b();
    case Value::Ref:
        return a.h() == b.h();
    case Value::Str:
        return a.str() == b.str();
    case Value::Box:
        return &a.box() == &b.box() || VarStrictEqual(a.box(), b.box(), tick, context);
    }
    return false;
}

// String equality without a library call for the short strings most
// arguments are.
inline bool sameBytes(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // Two overlapping words cover 4 to 16 bytes.
    auto same = [&](size_t width, size_t at) {
        uint64_t u = 0, v = 0;
        std::memcpy(&u, x + at, width);
        std::memcpy(&v, y + at, width);
        return u == v;
    };
    if (n >= 8 && n <= 16) return same(8, 0) && same(8, n - 8);
    if (n >= 4 && n < 8) return same(4, 0) && same(4, n - 4);
    if (n > 16) return std::memcmp(x, y, n) == 0;
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

[[noreturn]] void fail(const char* message) {
    throw ECompilerError(message);
}
[[noreturn]] void slotError() {
    fail("Slot index out of range");
}
[[noreturn]] void labelError() {
    fail("Label index out of range");
}
[[noreturn]] void pcError() {
    fail("Program counter out of range");
}

// Strings keep the 32-bit length they had on the original platform.
void checkLength(size_t length) {
    if (length > size_t(INT32_MAX)) throw EOutOfMemory("Out of memory");
}

// Decoded instruction kinds: the opcodes themselves (run through the checked
// single-step path), one for every invalid code, forms whose slots, constants
// and jump targets were checked at load (so the loop reads them unchecked),
// and fused forms of the sequences the compiler emits most. The decoded form
// is the machine's own; the program form it comes from is left as it is.
enum : uint8_t {
    kInvalid = 53,
    // S := S op X through the temporaries the compiler uses:
    // Move T,S; Move T2,X (or LoadConst T2,K); op T,T2; Move S,T.
    kFusedAssign = 60,
    // Move T,V; compare T,B; JumpIfFalse T,L.
    kFusedMoveCompareJump = 61,
    // compare X,Y; JumpIfFalse X,L.
    kFusedCompareJump = 62,
    // Increment or Decrement V; Jump L.
    kFusedStepJump = 63,
    // The end of a for loop's round and the test of the next one:
    // Move T,V; LoadConst E,K; NotEqual T,E; JumpIfFalse T,Out; Inc|Dec V;
    // Jump Top, and at Top (when it has that shape) LoadConst|Move B,X;
    // Move T2,V; compare T2,B; JumpIfFalse T2,Out2.
    kForStep = 64,
    kMove = 70,
    kLoadConst = 71,
    kAdd = 72,
    kBinary = 73, // the other two-slot operations, opcode in x
    kJump = 74,
    kJumpIfFalse = 75,
    kStep = 76, // Increment or Decrement, opcode in x
    kCall = 77,
    kReturn = 78,
    kHalt = 79,
    kCallRoutine = 80,
    kEnd = 81, // after the last instruction: the program ends normally
    // A run of up to three moves (x of them: a,b; c,d; e,f), alone, or with
    // the Call or the kForStep that follows (no dispatch between).
    kMoves = 82,
    kMovesCall = 83,
    kMovesStep = 84,
    kAddMove = 85, // Add A,B; Move C,A
    // A for loop whose body is one fused assignment, at the body: the body,
    // the kForStep (e) that follows it and the test at the top run in one
    // native loop while every value is an integer.
    kForAssignLoop = 86,
    // kMoves followed by a routine call whose argument slots were checked at
    // load; y: the last move's target is the call's result slot.
    kMovesRoutine = 87,
};

// Jump targets and slots are checked when the form is built.
struct Op {
    uint8_t kind = kInvalid;
    uint8_t x = 0; // fused: the inner opcode
    uint8_t y = 0; // fused assign: 1 when the operand is a constant
    uint8_t z = 0; // fused assign: 1 when a Return follows
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// The operands of kForStep.
struct ForStep {
    int32_t v, t, e, k;   // variable, temporaries, the edge value
    uint8_t step;         // 29 or 30
    int32_t out, top;     // instruction indices
    bool head = false;    // the test at top is fused too
    bool boundConst = false;
    uint8_t compare = 0;
    int32_t b, x, t2, out2; // bound slot, its source (slot or constant), temporary, exit
    uint32_t mask = 0;      // of the comparison, see compareMask
    int32_t delta = 1;      // +1 or -1
    // The same slots as pointers (the slot file and constants never move).
    Value *pv = nullptr, *pt = nullptr, *pe = nullptr, *pb = nullptr, *pt2 = nullptr;
    const Value* psource = nullptr;
};

bool isCompare(int32_t op) {
    return op >= 12 && op <= 17;
}

// The opcodes of "slot A := slot A op slot B".
bool isBinary(int32_t op) {
    return op >= 0 && op <= 17 && op != 8;
}

// The comparison as a mask over (less, equal, greater): bit 0, 1, 2.
uint32_t compareMask(int32_t op) {
    switch (op) {
    case 12:
        return 6;
    case 13:
        return 2;
    case 14:
        return 3;
    case 15:
        return 5;
    case 16:
        return 4;
    default:
        return 1;
    }
}

bool compareInts(int32_t op, int32_t x, int32_t y) {
    switch (op) {
    case 12:
        return x >= y;
    case 13:
        return x == y;
    case 14:
        return x <= y;
    case 15:
        return x != y;
    case 16:
        return x > y;
    default:
        return x < y;
    }
}

} // namespace

// ---------------------------------------------------------------------------

struct TBinProg::Impl {
    THalEngine& engine;
    THalProgram program;
    std::vector<Op> ops; // one per instruction, then kEnd
    std::vector<ForStep> forSteps;
    // A routine call whose argument slots were read from its data records and
    // checked at load, for the routine's parameter count then.
    struct CallSite {
        int32_t result, routine, params, data;
        size_t firstArg; // in callArgs
    };
    std::vector<CallSite> callSites;
    std::vector<int32_t> callArgs;
    std::vector<Value> consts;
    std::vector<Value> slots;
    THalArgs args;
    std::vector<int32_t> stack = std::vector<int32_t>(size_t(kReturnStackSize));
    int32_t depth = 0;
    int32_t base = 0; // return depth at which the current run stops
    int running = 0;  // runs in progress (more than one: an event inside a call)
    int32_t pc = 0;
    THalObjectRef current = 0;

    Budget budget;
    bool budgeted = false;
    uint64_t steps = 0;
    uint64_t made = 0;

    Impl(THalEngine& e, THalProgram p, int32_t minSlots) : engine(e), program(std::move(p)) {
        decode(std::clamp(minSlots, kMinSlots, kMaxSlots));
    }

    int32_t count() const { return int32_t(program.Instructions.size()); }
    uint32_t nslots() const { return uint32_t(slots.size()); }
    bool validSlot(int32_t s) const { return uint32_t(s) < nslots(); }
    Value& slot(int32_t s) {
        if (uint32_t(s) >= nslots()) slotError();
        return slots[size_t(s)];
    }
    int32_t label(int32_t l) const {
        if (uint32_t(l) >= program.Labels.size()) labelError();
        return program.Labels[size_t(l)];
    }
    const Value& constant(int32_t k) const {
        if (uint32_t(k) >= consts.size()) fail("Constant index out of range");
        return consts[size_t(k)];
    }

    void decode(int32_t minSlots);
    void fuse(size_t p);
    bool fuseForStep(size_t p);
    int32_t decodeCall(size_t p);
    void fuseLoops();
    bool target(int32_t label, int32_t& index) const;

    // Runs until a stop; the caller has set pc.
    void run();
    template <bool Budgeted> void loop();
    // One instruction of any kind, pc already advanced past it.
    bool exec(int32_t opcode, int32_t a, int32_t b);
    void binary(int32_t opcode, Value& x, const Value& y);
    void callRoutine(int32_t a, int32_t b, int32_t site = 0);
    bool stringToInt(const Op& op, int32_t to, int32_t from);

    static void countStep(void* self) {
        Impl& m = *static_cast<Impl*>(self);
        if (m.budget.maxSteps && ++m.steps > m.budget.maxSteps) fail("Step budget exceeded");
    }
    void charge(uint64_t bytes) {
        made += bytes;
        if (budget.maxBytes && made > budget.maxBytes) fail("Memory budget exceeded");
    }
    void chargeValue(const Value& v) {
        if (!budgeted) return;
        if (v.kind() == Value::Str) {
            charge(v.str().size());
        } else if (v.kind() == Value::Box) {
            charge(variantSize(v.box(), 0));
        }
    }
    uint64_t variantSize(const Variant& v, int depthLevel) {
        uint64_t size = sizeof(Variant);
        if (const std::string* s = v.StringPtr()) size += s->size();
        if (v.IsArray() && v.DimCount() == 1 && depthLevel < 8) {
            for (int i = v.LowBound(1), hi = v.HighBound(1); i <= hi; ++i) {
                size += variantSize(v.GetElement(i), depthLevel + 1);
                if (budget.maxBytes && size > budget.maxBytes) fail("Memory budget exceeded");
            }
        }
        return size;
    }
};

void TBinProg::Impl::decode(int32_t minSlots) {
    // The slot file: at least 1001 slots, and every slot an instruction names.
    int32_t highest = minSlots - 1;
    auto note = [&](int32_t s) {
        if (s > highest && s < kMaxSlots) highest = s;
    };
    const auto& ins = program.Instructions;
    for (size_t p = 0; p < ins.size(); ++p) {
        const THalInstruction& i = ins[p];
        if (isBinary(i.Opcode) || i.Opcode == 48) {
            note(i.A);
            note(i.B);
            continue;
        }
        switch (i.Opcode) {
        case 8:
        case 18:
        case 20:
        case 23:
        case 29:
        case 30:
        case 47:
        case 51:
            note(i.A);
            break;
        case 52:
            note(i.B);
            if (p + 1 < ins.size()) note(ins[p + 1].A);
            break;
        case 45:
        case 46:
            if (p + 1 < ins.size()) note(ins[p + 1].A);
            break;
        case 42: {
            note(i.A);
            const TFunListItem* item = engine.Routines().Item(i.B);
            if (!item) break;
            int32_t n = item->ParamCount;
            for (int32_t k = 0; k < n; ++k) {
                size_t at = p + 1 + size_t(k / 3);
                if (at >= ins.size()) break;
                const THalInstruction& d = ins[at];
                note(k % 3 == 0 ? d.Opcode : k % 3 == 1 ? d.A : d.B);
            }
            break;
        }
        default:
            break;
        }
    }
    slots.resize(size_t(highest) + 1);

    consts.resize(program.Constants.size());
    for (size_t k = 0; k < consts.size(); ++k) {
        const THalConst& c = program.Constants[k];
        switch (c.kind) {
        case THalConst::Kind::Integer:
            consts[k].setInt(c.intValue);
            break;
        case THalConst::Kind::Real:
            consts[k].setReal(c.realValue);
            break;
        case THalConst::Kind::String:
            consts[k].setStr(c.strValue);
            break;
        case THalConst::Kind::Boolean:
            consts[k].setBool(c.boolValue);
            break;
        }
    }

    ops.resize(ins.size() + 1);
    ops.back().kind = kEnd;
    for (size_t p = 0; p < ins.size(); ++p) {
        Op& op = ops[p];
        const THalInstruction& i = ins[p];
        op.kind = halOpcodeValid(i.Opcode) ? uint8_t(i.Opcode) : uint8_t(kInvalid);
        op.a = i.A;
        op.b = i.B;
        int32_t t = 0;
        switch (i.Opcode) {
        case 48:
            if (validSlot(i.A) && validSlot(i.B)) op.kind = kMove;
            break;
        case 23:
            if (validSlot(i.A) && uint32_t(i.B) < consts.size()) op.kind = kLoadConst;
            break;
        case 19:
        case 49:
            if (target(i.A, t)) {
                op.kind = i.Opcode == 19 ? kJump : kCall;
                op.a = t;
            }
            break;
        case 20:
            if (validSlot(i.A) && target(i.B, t)) {
                op.kind = kJumpIfFalse;
                op.b = t;
            }
            break;
        case 29:
        case 30:
            if (validSlot(i.A)) {
                op.kind = kStep;
                op.x = uint8_t(i.Opcode);
            }
            break;
        case 50:
            op.kind = kReturn;
            break;
        case 26:
            op.kind = kHalt;
            break;
        case 42:
            op.kind = kCallRoutine;
            op.c = decodeCall(p);
            break;
        default:
            if (isBinary(i.Opcode) && validSlot(i.A) && validSlot(i.B)) {
                op.kind = i.Opcode == 0 ? kAdd : kBinary;
                op.x = uint8_t(i.Opcode);
            }
            break;
        }
    }
    // For-loop steps first: the other fused forms must not swallow their start.
    for (size_t p = 0; p < ins.size(); ++p) fuseForStep(p);
    for (size_t p = 0; p < ins.size(); ++p)
        if (ops[p].kind != kForStep) fuse(p);
    fuseLoops();
}

// The call site of a routine call at p, plus one; 0 when it must be read at
// run time (the routine unknown yet, a slot out of range, data missing).
int32_t TBinProg::Impl::decodeCall(size_t p) {
    const auto& ins = program.Instructions;
    const THalInstruction& i = ins[p];
    const TFunListItem* item = engine.Routines().Item(i.B);
    if (!item || !validSlot(i.A)) return 0;
    const int32_t n = item->ParamCount;
    const int32_t data = (n + 2) / 3;
    if (size_t(data) > ins.size() - p - 1) return 0;
    const size_t first = callArgs.size();
    for (int32_t k = 0; k < n; ++k) {
        const THalInstruction& di = ins[p + 1 + size_t(k / 3)];
        const int32_t slot = k % 3 == 0 ? di.Opcode : k % 3 == 1 ? di.A : di.B;
        if (!validSlot(slot)) {
            callArgs.resize(first);
            return 0;
        }
        callArgs.push_back(slot);
    }
    callSites.push_back({i.A, i.B, n, data, first});
    return int32_t(callSites.size());
}

// The instruction index a label stands for, when a jump there can be taken
// unchecked (the end of the program included).
bool TBinProg::Impl::target(int32_t label, int32_t& index) const {
    if (uint32_t(label) >= program.Labels.size()) return false;
    index = program.Labels[size_t(label)];
    return index >= 0 && index <= count();
}

bool TBinProg::Impl::fuseForStep(size_t p) {
    const auto& ins = program.Instructions;
    if (p + 6 > ins.size()) return false;
    const THalInstruction* i = &ins[p];
    ForStep f{};
    f.t = i[0].A;
    f.v = i[0].B;
    f.e = i[1].A;
    if (!(i[0].Opcode == 48 && i[1].Opcode == 23 && i[2].Opcode == 15 && i[2].A == f.t &&
          i[2].B == f.e && i[3].Opcode == 20 && i[3].A == f.t &&
          (i[4].Opcode == 29 || i[4].Opcode == 30) && i[4].A == f.v && i[5].Opcode == 19))
        return false;
    if (!validSlot(f.t) || !validSlot(f.v) || !validSlot(f.e) || f.t == f.v || f.e == f.v ||
        f.e == f.t || uint32_t(i[1].B) >= consts.size() ||
        consts[size_t(i[1].B)].kind() != Value::Int || !target(i[3].B, f.out) ||
        !target(i[5].A, f.top))
        return false;
    f.k = consts[size_t(i[1].B)].i();
    f.step = uint8_t(i[4].Opcode);
    // The test at the top: LoadConst|Move B,X; Move T2,V; compare T2,B; JumpIfFalse T2,Out2.
    if (size_t(f.top) + 4 <= ins.size()) {
        const THalInstruction* h = &ins[size_t(f.top)];
        f.b = h[0].A;
        f.x = h[0].B;
        f.t2 = h[1].A;
        f.boundConst = h[0].Opcode == 23;
        f.compare = uint8_t(h[2].Opcode);
        f.head = (h[0].Opcode == 23 || h[0].Opcode == 48) && h[1].Opcode == 48 &&
                 h[1].B == f.v && isCompare(h[2].Opcode) && h[2].A == f.t2 && h[2].B == f.b &&
                 h[3].Opcode == 20 && h[3].A == f.t2 && validSlot(f.b) && validSlot(f.t2) &&
                 f.b != f.v && f.t2 != f.v && f.t2 != f.b &&
                 (f.boundConst ? uint32_t(f.x) < consts.size() : validSlot(f.x)) &&
                 target(h[3].B, f.out2);
    }
    f.mask = compareMask(f.compare);
    f.delta = f.step == 29 ? 1 : -1;
    f.pv = &slots[size_t(f.v)];
    f.pt = &slots[size_t(f.t)];
    f.pe = &slots[size_t(f.e)];
    if (f.head) {
        f.pb = &slots[size_t(f.b)];
        f.pt2 = &slots[size_t(f.t2)];
        f.psource = f.boundConst ? &consts[size_t(f.x)] : &slots[size_t(f.x)];
    }
    Op& op = ops[p];
    op.kind = kForStep;
    op.a = int32_t(forSteps.size());
    forSteps.push_back(f);
    return true;
}

void TBinProg::Impl::fuse(size_t p) {
    const auto& ins = program.Instructions;
    auto at = [&](size_t k) -> const THalInstruction* {
        return p + k < ins.size() ? &ins[p + k] : nullptr;
    };
    const THalInstruction& i0 = ins[p];
    const THalInstruction* i1 = at(1);
    const THalInstruction* i2 = at(2);
    const THalInstruction* i3 = at(3);
    Op& op = ops[p];
    int32_t t = 0;

    if (i0.Opcode == 48 && i1 && i2 && i3) {
        // Move T,S; Move T2,X | LoadConst T2,K; op T,T2; Move S,T
        int32_t tt = i0.A, s = i0.B, t2 = i1->A, x = i1->B;
        bool isConst = i1->Opcode == 23;
        bool producer = i1->Opcode == 48 || isConst;
        bool arith = i2->Opcode >= 0 && i2->Opcode <= 2;
        if (producer && arith && i2->A == tt && i2->B == t2 && i3->Opcode == 48 && i3->A == s &&
            i3->B == tt && validSlot(tt) && validSlot(s) && validSlot(t2) && tt != s && t2 != s &&
            t2 != tt && (isConst ? uint32_t(x) < consts.size() : validSlot(x) && x != tt)) {
            op.kind = kFusedAssign;
            op.x = uint8_t(i2->Opcode);
            op.y = isConst ? 1 : 0;
            op.z = p + 4 < ins.size() && ins[p + 4].Opcode == 50 ? 1 : 0;
            op.a = tt;
            op.b = s;
            op.c = t2;
            op.d = x;
            return;
        }
    }
    if (i0.Opcode == 48 && i1 && i2 && isCompare(i1->Opcode) && i1->A == i0.A && i2->Opcode == 20 &&
        i2->A == i0.A && target(i2->B, t) && validSlot(i0.A) && validSlot(i0.B) &&
        validSlot(i1->B) && i1->B != i0.A) {
        op.kind = kFusedMoveCompareJump;
        op.x = uint8_t(i1->Opcode);
        op.a = i0.A;
        op.b = i0.B;
        op.c = i1->B;
        op.d = t;
        return;
    }
    if (isCompare(i0.Opcode) && i1 && i1->Opcode == 20 && i1->A == i0.A && target(i1->B, t) &&
        validSlot(i0.A) && validSlot(i0.B)) {
        op.kind = kFusedCompareJump;
        op.x = uint8_t(i0.Opcode);
        op.a = i0.A;
        op.b = i0.B;
        op.d = t;
        return;
    }
    if ((i0.Opcode == 29 || i0.Opcode == 30) && i1 && i1->Opcode == 19 && target(i1->A, t) &&
        validSlot(i0.A)) {
        op.kind = kFusedStepJump;
        op.x = uint8_t(i0.Opcode);
        op.a = i0.A;
        op.d = t;
        return;
    }
    if (i0.Opcode == 48 && validSlot(i0.A) && validSlot(i0.B)) {
        // Arguments moved into parameter slots, often followed by the call.
        size_t end = p + 1;
        while (end < ins.size() && ins[end].Opcode == 48 && ops[end].kind != kForStep &&
               validSlot(ins[end].A) && validSlot(ins[end].B))
            ++end;
        // At most three in one; the instructions after them have fused forms of their own.
        end = std::min(end, p + 3);
        const bool call = end < ins.size() && ins[end].Opcode == 49 && target(ins[end].A, t);
        const bool step = end < ins.size() && ops[end].kind == kForStep;
        const bool routine = end < ins.size() && ops[end].kind == kCallRoutine && ops[end].c > 0;
        if (end - p >= 2 || call || step || routine) {
            op.kind = call ? kMovesCall : step ? kMovesStep : routine ? kMovesRoutine : kMoves;
            if (routine) op.y = ins[end - 1].A == callSites[size_t(ops[end].c - 1)].result ? 1 : 0;
            op.x = uint8_t(end - p);
            op.a = ins[p].A;
            op.b = ins[p].B;
            if (end - p >= 2) {
                op.c = ins[p + 1].A;
                op.d = ins[p + 1].B;
            }
            if (end - p >= 3) {
                op.e = ins[p + 2].A;
                op.f = ins[p + 2].B;
            }
            return;
        }
    }
    if (i0.Opcode == 0 && i1 && i1->Opcode == 48 && i1->B == i0.A && validSlot(i0.A) &&
        validSlot(i0.B) && validSlot(i1->A)) {
        op.kind = kAddMove;
        op.c = i1->A;
    }
}

// A for loop of one assignment (a sum, a product) runs without dispatch.
void TBinProg::Impl::fuseLoops() {
    for (size_t q = 0; q < ops.size(); ++q) {
        if (ops[q].kind != kForStep) continue;
        const ForStep& f = forSteps[size_t(ops[q].a)];
        const size_t body = size_t(f.top) + 4;
        if (!f.head || body + 4 != q || ops[body].kind != kFusedAssign) continue;
        ops[body].kind = kForAssignLoop;
        ops[body].e = ops[q].a;
    }
}

// ---------------------------------------------------------------------------

void TBinProg::Impl::binary(int32_t opcode, Value& x, const Value& y) {
    if (x.kind() == Value::Int && y.kind() == Value::Int) {
        int32_t a = x.i(), b = y.i();
        switch (opcode) {
        case 0:
            x.setInt(IntOps::Add(a, b));
            return;
        case 1:
            x.setInt(IntOps::Sub(a, b));
            return;
        case 2:
            x.setInt(IntOps::Mul(a, b));
            return;
        case 3:
            x.setInt(IntOps::Div(a, b));
            return;
        case 4:
            x.setInt(IntOps::Mod(a, b));
            return;
        case 5:
            if (b != 0) {
                x.setReal(double(a) / double(b));
                return;
            }
            break; // the variant operation raises its error
        case 6:
            x.setInt(IntOps::Shl(a, b));
            return;
        case 7:
            x.setInt(IntOps::Shr(a, b));
            return;
        case 9:
            x.setInt(a | b);
            return;
        case 10:
            x.setInt(a ^ b);
            return;
        case 11:
            x.setInt(a & b);
            return;
        default:
            if (isCompare(opcode)) {
                x.setBool(compareInts(opcode, a, b));
                return;
            }
            break;
        }
    }
    if (opcode == 13 || opcode == 15) {
        // Nested arrays can hold far more elements than memory: each pair
        // compared is a step of the budget.
        bool eq = budgeted ? strictEqual(x, y, &Impl::countStep, this) : strictEqual(x, y);
        x.setBool(opcode == 13 ? eq : !eq);
        return;
    }
    if (opcode == 0 && x.kind() == Value::Str && y.kind() == Value::Str) {
        checkLength(x.str().size() + y.str().size());
        if (budgeted) charge(x.str().size() + y.str().size());
        if (&x == &y) {
            std::string twice = x.str() + x.str();
            x.setStr(std::move(twice));
        } else {
            x.mutableStr() += y.str();
        }
        return;
    }
    if (x.kind() == Value::Bool && y.kind() == Value::Bool && opcode >= 9 && opcode <= 11) {
        bool a = x.b(), b = y.b();
        x.setBool(opcode == 9 ? (a || b) : opcode == 10 ? (a != b) : (a && b));
        return;
    }
    // Everything else through the platform's variant operations.
    Variant l = x.toVariant();
    Variant r = y.toVariant();
    Variant result;
    switch (opcode) {
    case 0:
        result = VarAdd(l, r);
        break;
    case 1:
        result = VarSub(l, r);
        break;
    case 2:
        result = VarMul(l, r);
        break;
    case 3:
        result = VarIntDiv(l, r);
        break;
    case 4:
        result = VarMod(l, r);
        break;
    case 5:
        result = VarDivide(l, r);
        break;
    case 6:
        result = VarShl(l, r);
        break;
    case 7:
        result = VarShr(l, r);
        break;
    case 9:
        result = VarOr(l, r);
        break;
    case 10:
        result = VarXor(l, r);
        break;
    case 11:
        result = VarAnd(l, r);
        break;
    case 12:
        result = Variant(VarGreaterEqual(l, r));
        break;
    case 14:
        result = Variant(VarLessEqual(l, r));
        break;
    case 16:
        result = Variant(VarGreater(l, r));
        break;
    case 17:
        result = Variant(VarLess(l, r));
        break;
    default:
        fail("Invalid opcode");
    }
    x.assign(result);
    chargeValue(x);
}

// A call (op, its site decoded) through the routine's string form when it has
// one and every argument is a string: views of the slots, no argument area, no
// variant. An argument in slot `to` is read from slot `from` instead. False
// when the call must go the general way.
[[gnu::always_inline]] inline bool TBinProg::Impl::stringToInt(const Op& op, int32_t to,
                                                               int32_t from) {
    const CallSite& cs = callSites[size_t(op.c - 1)];
    const TFunListItem* item = engine.Routines().Item(op.b);
    if (!item || !item->StringToInt || item->ParamCount != cs.params) return false;
    const int32_t* argSlots = callArgs.data() + cs.firstArg;
    Value* const s = slots.data();
    auto arg = [&](int32_t k) -> const Value& { return s[argSlots[k] == to ? from : argSlots[k]]; };
    if (cs.params == 1) {
        const Value& v = arg(0);
        if (v.kind() != Value::Str) return false;
        const std::string_view view = v.str();
        s[cs.result].setInt(item->StringToInt(&view));
        return true;
    }
    std::string_view views[kHalStringToIntMaxParams];
    for (int32_t k = 0; k < cs.params; ++k) {
        const Value& v = arg(k);
        if (v.kind() != Value::Str) return false;
        views[k] = v.str();
    }
    s[cs.result].setInt(item->StringToInt(views));
    return true;
}

void TBinProg::Impl::callRoutine(int32_t a, int32_t b, int32_t site) {
    const TFunListItem* item = engine.Routines().Item(b);
    if (!item) fail("Routine index out of range");
    const int32_t n = item->ParamCount;
    const int32_t data = (n + 2) / 3;
    int32_t buffer[kHalArgCount];
    const int32_t* argSlots = buffer;
    if (site > 0 && callSites[size_t(site - 1)].params == n) {
        // Read and checked at load.
        argSlots = callArgs.data() + callSites[size_t(site - 1)].firstArg;
    } else {
        if (data > count() - pc) pcError();
        const THalInstruction* d = program.Instructions.data() + pc;
        for (int32_t k = 0; k < n; ++k) {
            const THalInstruction& di = d[k / 3];
            int32_t s = k % 3 == 0 ? di.Opcode : k % 3 == 1 ? di.A : di.B;
            if (!validSlot(s)) slotError();
            buffer[k] = s;
        }
        if (!validSlot(a)) slotError();
    }
    pc += data;
    for (int32_t k = 0; k < n; ++k) {
        const Value& v = slots[size_t(argSlots[k])];
        Variant& arg = args[size_t(k)];
        // An argument that already holds these very bytes (the same string
        // passed again) is left as it is.
        if (v.kind() == Value::Str && arg.VType() == varString && sameBytes(*arg.StringPtr(), v.str()))
            continue;
        arg = v.toVariant();
    }

    Variant result;
    if (item->Handler) item->Handler(current, item->Name, args, result);
    if (result.VType() == varInteger) {
        slots[size_t(a)].setInt(result.AsInteger());
    } else {
        slots[size_t(a)].assign(result);
    }
    chargeValue(slots[size_t(a)]);
    item = engine.Routines().Item(b);
    if (!item) return;
    for (int32_t k = 0; k < n && k < item->ParamCount; ++k) {
        if (item->ParamKinds[size_t(k)] == pkVar) {
            slots[size_t(argSlots[k])].assign(args[size_t(k)]);
            chargeValue(slots[size_t(argSlots[k])]);
        }
    }
}

bool TBinProg::Impl::exec(int32_t opcode, int32_t a, int32_t b) {
    if (isBinary(opcode)) {
        Value& x = slot(a);
        const Value& y = slot(b);
        binary(opcode, x, y);
        return true;
    }
    switch (opcode) {
    case 8: {
        Value& x = slot(a);
        if (x.kind() == Value::Int) {
            x.setInt(~x.i());
        } else if (x.kind() == Value::Bool) {
            x.setBool(!x.b());
        } else {
            x.assign(VarNot(x.toVariant()));
        }
        return true;
    }
    case 18: {
        Value& x = slot(a);
        if (x.kind() == Value::Int) {
            x.setInt(IntOps::Neg(x.i()));
        } else {
            x.assign(VarNeg(x.toVariant()));
        }
        return true;
    }
    case 19:
        pc = label(a);
        return true;
    case 20: {
        const Value& x = slot(a);
        bool isFalse = x.kind() == Value::Bool ? !x.b() : VarIsFalse(x.toVariant());
        if (isFalse) pc = label(b);
        return true;
    }
    case 23: {
        Value& x = slot(a);
        x = constant(b);
        return true;
    }
    case 26:
        return false;
    case 29:
    case 30: {
        Value& x = slot(a);
        if (x.kind() == Value::Int) {
            x.setInt(opcode == 29 ? IntOps::Add(x.i(), 1) : IntOps::Sub(x.i(), 1));
        } else {
            Variant v = x.toVariant();
            x.assign(opcode == 29 ? VarAdd(v, Variant(1)) : VarSub(v, Variant(1)));
            chargeValue(x);
        }
        return true;
    }
    case 42:
        callRoutine(a, b);
        return true;
    case 44:
        current = THalObjectRef(a);
        return true;
    case 45:
    case 46: {
        if (pc >= count()) pcError();
        int32_t s = program.Instructions[size_t(pc)].A;
        Value& x = slot(s);
        ++pc;
        if (opcode == 45) {
            Variant v;
            engine.Providers().GetVar(b, a, v);
            x.assign(v);
            chargeValue(x);
        } else {
            engine.Providers().SetVar(b, a, x.toVariant());
        }
        return true;
    }
    case 47:
        current = slot(a).objectHandle();
        return true;
    case 48: {
        Value& x = slot(a);
        x = slot(b);
        return true;
    }
    case 49: {
        int32_t target = label(a);
        if (depth >= kReturnStackSize) fail("Call stack overflow");
        stack[size_t(depth++)] = pc;
        pc = target;
        return true;
    }
    case 50:
        if (depth <= base) return false;
        pc = stack[size_t(--depth)];
        return true;
    case 51: {
        Value& x = slot(a);
        if (budgeted && b >= -1) charge(uint64_t(int64_t(b) + 1) * sizeof(Variant));
        x.setBox(VarArrayCreate({0, b}, varVariant));
        return true;
    }
    case 52: {
        if (pc >= count()) pcError();
        int32_t s = program.Instructions[size_t(pc)].A;
        Value& arr = slot(s);
        const Value& v = slot(b);
        ++pc;
        Variant value = v.toVariant();
        if (budgeted) {
            if (arr.kind() == Value::Box) charge(variantSize(arr.box(), 7));
            charge(variantSize(value, 0));
        }
        if (arr.kind() == Value::Box) {
            arr.mutableBox().SetElement(a, value);
        } else {
            // Not an array: the variant operation raises its error.
            Variant probe = arr.toVariant();
            probe.SetElement(a, value);
            arr.assign(probe);
        }
        return true;
    }
    default:
        fail("Invalid opcode");
    }
}

// Threaded dispatch: every handler jumps straight to the next one, which the
// processor predicts far better than one shared jump. The program counter
// lives in a local (a register) and is written back to pc before anything that
// reads it: the single-step path, routine calls (events run inside them) and
// every way out, errors included.
template <bool Budgeted> void TBinProg::Impl::loop() {
    const Op* const code = ops.data();
    const int32_t n = count();
    Value* const s = slots.data();
    const Value* const k = consts.data();
    int32_t p = pc;
    // The return stack's depth in a register too; depth is written back with
    // pc. The depth at which this run stops does not change while it runs.
    int32_t dp = depth;
    const int32_t stopAt = base;
    int32_t* const rs = stack.data();
    const Op* op = nullptr;

    const void* table[256];
    for (const void*& t : table) t = &&generic;
    table[kInvalid] = &&invalid;
    table[kFusedAssign] = &&fusedAssign;
    table[kFusedMoveCompareJump] = &&fusedMoveCompareJump;
    table[kFusedCompareJump] = &&fusedCompareJump;
    table[kFusedStepJump] = &&fusedStepJump;
    table[kForStep] = &&forStep;
    table[kMove] = &&move;
    table[kLoadConst] = &&loadConst;
    table[kAdd] = &&add;
    table[kBinary] = &&binaryOp;
    table[kJump] = &&jump;
    table[kJumpIfFalse] = &&jumpIfFalse;
    table[kStep] = &&step;
    table[kCall] = &&call;
    table[kReturn] = &&ret;
    table[kHalt] = &&halt;
    table[kCallRoutine] = &&callRoutine;
    table[kEnd] = &&end;
    table[kMoves] = &&moves;
    table[kMovesCall] = &&movesCall;
    table[kMovesStep] = &&movesStep;
    table[kAddMove] = &&addMove;
    table[kForAssignLoop] = Budgeted ? &&fusedAssign : &&forAssignLoop;
    table[kMovesRoutine] = &&movesRoutine;

    // p is known to lie in 0..n (the end marker at n included).
#define HAL_NEXT()                                                                                 \
    do {                                                                                           \
        op = &code[p];                                                                             \
        if constexpr (Budgeted) {                                                                  \
            if (budget.maxSteps && op->kind != kEnd && ++steps > budget.maxSteps) {                \
                pc = p;                                                                            \
                fail("Step budget exceeded");                                                      \
            }                                                                                      \
        }                                                                                          \
        goto* table[op->kind];                                                                     \
    } while (0)
    // p comes from pc, which the checked path may have set anywhere.
#define HAL_CHECKED()                                                                              \
    do {                                                                                           \
        if (uint32_t(p) > uint32_t(n)) pcError();                                                  \
        HAL_NEXT();                                                                                \
    } while (0)

    HAL_CHECKED();

fusedAssign : {
    Value& sv = s[op->b];
    const Value& xv = op->y ? k[op->d] : s[op->d];
    if (sv.kind() == Value::Int && xv.kind() == Value::Int) {
        int32_t x = sv.i(), y = xv.i();
        int32_t r = op->x == 0   ? IntOps::Add(x, y)
                    : op->x == 1 ? IntOps::Sub(x, y)
                                 : IntOps::Mul(x, y);
        s[op->c].setInt(y);
        sv.setInt(r);
        s[op->a].setInt(r);
        p += 4;
        if constexpr (Budgeted) {
            steps += 3;
        } else if (op->z) {
            // A routine's last statement: return without a dispatch between.
            op = &code[p];
            goto ret;
        }
        HAL_NEXT();
    }
    if (op->x == 0 && sv.kind() == Value::Str && xv.kind() == Value::Str) {
        pc = p + 1;
        checkLength(sv.str().size() + xv.str().size());
        if constexpr (Budgeted) {
            charge(sv.str().size() + xv.str().size());
            steps += 3;
        }
        s[op->a].setInt(0); // the temporary no longer shares the string
        s[op->c] = xv;
        const std::string& tail = s[op->c].str();
        sv.mutableStr() += tail;
        s[op->a] = sv;
        p += 4;
        HAL_NEXT();
    }
    s[op->a] = sv; // the first move alone; the rest runs one by one
    ++p;
    HAL_NEXT();
}

fusedMoveCompareJump : {
    const Value& v = s[op->b];
    const Value& bound = s[op->c];
    if (v.kind() == Value::Int && bound.kind() == Value::Int) {
        bool r = compareInts(op->x, v.i(), bound.i());
        s[op->a].setBool(r);
        p = r ? p + 3 : op->d;
        if constexpr (Budgeted) steps += 2;
        HAL_NEXT();
    }
    s[op->a] = v;
    ++p;
    HAL_NEXT();
}

fusedCompareJump : {
    Value& x = s[op->a];
    const Value& y = s[op->b];
    if (x.kind() == Value::Int && y.kind() == Value::Int) {
        bool r = compareInts(op->x, x.i(), y.i());
        x.setBool(r);
        p = r ? p + 2 : op->d;
        if constexpr (Budgeted) steps += 1;
        HAL_NEXT();
    }
    pc = ++p;
    binary(op->x, x, y);
    HAL_NEXT();
}

fusedStepJump : {
    Value& x = s[op->a];
    if (x.kind() == Value::Int) {
        x.setInt(op->x == 29 ? IntOps::Add(x.i(), 1) : IntOps::Sub(x.i(), 1));
        p = op->d;
        if constexpr (Budgeted) steps += 1;
        HAL_NEXT();
    }
    pc = ++p;
    exec(op->x, op->a, 0);
    HAL_NEXT();
}

forStep : {
    const ForStep& f = forSteps[size_t(op->a)];
    Value& v = *f.pv;
    if (v.kind() != Value::Int) {
        *f.pt = v; // the first move alone; the rest runs one by one
        ++p;
        HAL_NEXT();
    }
    int32_t x = v.i();
    f.pt->setBool(x != f.k);
    f.pe->setInt(f.k);
    if (x == f.k) {
        p = f.out;
        if constexpr (Budgeted) steps += 3;
        HAL_NEXT();
    }
    x = IntOps::Add(x, f.delta);
    v.setInt(x);
    if constexpr (Budgeted) steps += 5;
    if (f.head && f.psource->kind() == Value::Int) {
        const int32_t bound = f.psource->i();
        f.pb->setInt(bound);
        const bool r = (f.mask >> (int(x > bound) - int(x < bound) + 1)) & 1;
        f.pt2->setBool(r);
        p = r ? f.top + 4 : f.out2;
        if constexpr (Budgeted) steps += 4;
        HAL_NEXT();
    }
    p = f.top;
    HAL_NEXT();
}

forAssignLoop : {
    // The body, the step and the test of the next round, as fusedAssign and
    // forStep run them, repeated here without dispatch. Never in a budgeted
    // run, which counts every step. Only the assigned variable and the loop
    // variable are read back within a round; the compiler's temporaries are
    // only written, so they are written once, on the way out, with what the
    // last round left in them. Anything unusual (a value that is not an
    // integer, a temporary that is also read) runs one instruction at a time.
    const ForStep& f = forSteps[size_t(op->e)];
    Value* const sv = &s[op->b];
    Value* const tv = &s[op->a];
    Value* const t2v = &s[op->c];
    const Value* const xv = op->y ? &k[op->d] : &s[op->d];
    Value* const v = &s[f.v];
    Value* const ft = &s[f.t];
    Value* const fe = &s[f.e];
    Value* const fb = &s[f.b];
    Value* const ft2 = &s[f.t2];
    const Value* const source = f.boundConst ? &k[f.x] : &s[f.x];
    {
        const Value* temps[] = {tv, t2v, ft, fe, fb, ft2};
        bool plain = sv->kind() == Value::Int && xv->kind() == Value::Int &&
                     v->kind() == Value::Int && source->kind() == Value::Int;
        for (const Value* t : temps)
            plain = plain && t->unshared() && t != sv && t != xv && t != v && t != source;
        if (!plain) goto fusedAssign;
    }
    const uint8_t arith = op->x;
    const int32_t edge = f.k;
    const int32_t delta = f.step == 29 ? 1 : -1;
    const uint32_t mask = compareMask(f.compare);
    bool tested = false; // a test at the top ran in this loop, with lastBound
    int32_t lastBound = 0;
    for (;;) {
        // sv, xv, v and source hold integers throughout: only integers are written.
        const int32_t y = xv->i();
        const int32_t r = arith == 0   ? IntOps::Add(sv->i(), y)
                          : arith == 1 ? IntOps::Sub(sv->i(), y)
                                       : IntOps::Mul(sv->i(), y);
        sv->putInt(r);
        int32_t x = v->i();
        if (x == edge) {
            if (tested) {
                fb->putInt(lastBound);
                ft2->putBool(true);
            }
            t2v->putInt(y);
            tv->putInt(r);
            ft->putBool(false);
            fe->putInt(edge);
            p = f.out;
            HAL_NEXT();
        }
        x = IntOps::Add(x, delta);
        v->putInt(x);
        const int32_t bound = source->i();
        if (!((mask >> (int(x > bound) - int(x < bound) + 1)) & 1)) {
            t2v->putInt(y);
            tv->putInt(r);
            ft->putBool(true);
            fe->putInt(edge);
            fb->putInt(bound);
            ft2->putBool(false);
            p = f.out2;
            HAL_NEXT();
        }
        tested = true;
        lastBound = bound;
    }
}

    // One copy of the run of moves per follower: the branches on its length
    // then each stand for one place in a program, which the processor predicts.
#define HAL_MOVES()                                                                                \
    do {                                                                                           \
        s[op->a] = s[op->b];                                                                       \
        if (op->x >= 2) s[op->c] = s[op->d];                                                       \
        if (op->x >= 3) s[op->e] = s[op->f];                                                       \
        p += op->x;                                                                                \
        if constexpr (Budgeted) steps += uint64_t(op->x - 1);                                      \
    } while (0)

moves:
    HAL_MOVES();
    HAL_NEXT();

    // Then straight into the follower (a budgeted run counts it as a step).
#define HAL_MOVES_THEN(follower)                                                                   \
    do {                                                                                           \
        HAL_MOVES();                                                                               \
        if constexpr (!Budgeted) {                                                                 \
            op = &code[p];                                                                         \
            goto follower;                                                                         \
        }                                                                                          \
        HAL_NEXT();                                                                                \
    } while (0)

movesCall:
    HAL_MOVES_THEN(call);

movesStep:
    HAL_MOVES_THEN(forStep);

movesRoutine:
    if constexpr (Budgeted) {
        HAL_MOVES();
        HAL_NEXT();
    } else {
        // The moves but the last, which (y set) carries an argument into the
        // slot the result goes to: a routine's string form reads it where it
        // came from, so the string is neither shared nor let go.
        int32_t to = op->a, from = op->b;
        if (op->x >= 2) {
            s[op->a] = s[op->b];
            to = op->c;
            from = op->d;
        }
        if (op->x >= 3) {
            s[op->c] = s[op->d];
            to = op->e;
            from = op->f;
        }
        const bool carries = op->y;
        p += op->x;
        op = &code[p];
        if (carries) {
            pc = p + 1 + callSites[size_t(op->c - 1)].data;
            depth = dp;
            bool done = false;
            try {
                done = stringToInt(*op, to, from);
            } catch (...) {
                s[to] = s[from]; // as if the move had been made
                throw;
            }
            if (done) {
                p = pc;
                HAL_NEXT();
            }
        }
        s[to] = s[from];
        goto callRoutine;
    }
#undef HAL_MOVES_THEN
#undef HAL_MOVES

    // Slot a := a + slot b, integers without a variant.
#define HAL_ADD()                                                                                  \
    do {                                                                                           \
        Value& x = s[op->a];                                                                       \
        const Value& y = s[op->b];                                                                 \
        if (x.kind() == Value::Int && y.kind() == Value::Int) {                                    \
            x.setInt(IntOps::Add(x.i(), y.i()));                                                   \
        } else {                                                                                   \
            pc = p + 1;                                                                            \
            binary(0, x, y);                                                                       \
        }                                                                                          \
    } while (0)

addMove:
    HAL_ADD();
    s[op->c] = s[op->a];
    p += 2;
    if constexpr (Budgeted) steps += 1;
    HAL_NEXT();

move:
    s[op->a] = s[op->b];
    ++p;
    HAL_NEXT();

loadConst:
    s[op->a] = k[op->b];
    ++p;
    HAL_NEXT();

add:
    HAL_ADD();
    ++p;
    HAL_NEXT();
#undef HAL_ADD

binaryOp:
    pc = p + 1;
    binary(op->x, s[op->a], s[op->b]);
    ++p;
    HAL_NEXT();

jump:
    p = op->a;
    HAL_NEXT();

jumpIfFalse : {
    const Value& x = s[op->a];
    if (x.kind() == Value::Bool) {
        p = x.b() ? p + 1 : op->b;
    } else {
        pc = p + 1;
        p = VarIsFalse(x.toVariant()) ? op->b : p + 1;
    }
    HAL_NEXT();
}

step : {
    Value& x = s[op->a];
    if (x.kind() == Value::Int) {
        x.setInt(op->x == 29 ? IntOps::Add(x.i(), 1) : IntOps::Sub(x.i(), 1));
    } else {
        pc = p + 1;
        exec(op->x, op->a, 0);
    }
    ++p;
    HAL_NEXT();
}

call:
    if (dp >= kReturnStackSize) {
        pc = p + 1;
        depth = dp;
        fail("Call stack overflow");
    }
    rs[dp++] = p + 1;
    p = op->a;
    HAL_NEXT();

ret:
    if (dp <= stopAt) {
        pc = p + 1;
        depth = dp;
        return;
    }
    p = rs[--dp];
    HAL_CHECKED();

halt:
    pc = p + 1;
    depth = dp;
    return;

callRoutine:
    if (op->c > 0) {
        // As the general call leaves them, should the routine raise.
        pc = p + 1 + callSites[size_t(op->c - 1)].data;
        depth = dp;
        if (stringToInt(*op, -1, -1)) {
            p = pc;
            HAL_NEXT();
        }
    }
    pc = p + 1;
    depth = dp;
    callRoutine(op->a, op->b, op->c);
    p = pc;
    dp = depth;
    HAL_CHECKED();

invalid:
    pc = p + 1;
    fail("Invalid opcode");

generic:
    pc = p + 1;
    depth = dp;
    if (!exec(op->kind, op->a, op->b)) return;
    p = pc;
    dp = depth;
    HAL_CHECKED();

end:
    pc = p;
    depth = dp;
    return;
#undef HAL_NEXT
#undef HAL_CHECKED
}

void TBinProg::Impl::run() {
    if (budgeted) {
        loop<true>();
    } else {
        loop<false>();
    }
}

// ---------------------------------------------------------------------------

TBinProg::TBinProg(THalEngine& engine, std::string_view bytes, int32_t minSlots)
    : d_(std::make_unique<Impl>(engine, THalProgram::Read(bytes), minSlots)) {}

TBinProg::TBinProg(THalEngine& engine, THalProgram program, int32_t minSlots)
    : d_(std::make_unique<Impl>(engine, std::move(program), minSlots)) {}

TBinProg::~TBinProg() = default;

void TBinProg::Run() {
    RunFrom(0);
}

void TBinProg::RunFrom(int32_t index) {
    Impl& m = *d_;
    // A run that starts while another is in progress (an event raised during a
    // routine call) works above the outer run's return entries and gives back
    // the outer run's program counter, current object and argument area.
    struct Guard {
        Impl& m;
        const bool nested;
        const int32_t pc, base;
        const THalObjectRef object;
        std::unique_ptr<THalArgs> args;
        ~Guard() {
            --m.running;
            m.depth = m.base; // an error inside a routine leaves no return entries
            m.base = base;
            if (nested) {
                m.pc = pc;
                m.current = object;
                m.args = std::move(*args);
            }
        }
    } guard{m,      m.running > 0, m.pc,
            m.base, m.current,     m.running > 0 ? std::make_unique<THalArgs>(m.args) : nullptr};
    ++m.running;
    m.base = m.depth;
    m.pc = index;
    try {
        m.run();
    } catch (const std::bad_alloc&) {
        // A value too large for memory ends the script, not the program.
        throw EOutOfMemory("Out of memory");
    } catch (const std::length_error&) {
        throw EOutOfMemory("Out of memory");
    }
}

bool TBinProg::Step(int32_t opcode, int32_t a, int32_t b) {
    Impl& m = *d_;
    ++m.pc;
    return m.exec(opcode, a, b);
}

void TBinProg::SetCurrentObject(THalObjectRef ref) {
    d_->current = ref;
}
void TBinProg::SetCurrentObjectFromSlot(int32_t slot) {
    d_->current = d_->slot(slot).objectHandle();
}
THalObjectRef TBinProg::CurrentObject() const {
    return d_->current;
}
int32_t TBinProg::ProgramCounter() const {
    return d_->pc;
}
int32_t TBinProg::ReturnDepth() const {
    return d_->depth;
}
int32_t TBinProg::SlotCount() const {
    return int32_t(d_->slots.size());
}
Variant TBinProg::GetSlot(int32_t slot) const {
    return d_->slot(slot).toVariant();
}
void TBinProg::SetSlot(int32_t slot, const Variant& value) {
    d_->slot(slot).assign(value);
}
THalArgs& TBinProg::Arguments() {
    return d_->args;
}
const THalProgram& TBinProg::Program() const {
    return d_->program;
}

void TBinProg::SetBudget(const Budget& budget) {
    d_->budget = budget;
    d_->budgeted = budget.maxSteps != 0 || budget.maxBytes != 0;
    d_->steps = 0;
    d_->made = 0;
}

uint64_t TBinProg::StepsTaken() const {
    return d_->steps;
}
