#include "script/engine/Compiler.h"

#include "platform/rtl/Variant.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace T = HalTok;

namespace {

bool isOpen(int32_t code) {
    return code == '(' || code == '[';
}
bool isClose(int32_t code) {
    return code == ')' || code == ']';
}

// Drops the last component of a scope prefix: "A.B." -> "A.", "A." -> "".
void shortenPrefix(std::string& prefix) {
    prefix.pop_back();
    size_t dot = prefix.rfind('.');
    prefix.erase(dot == std::string::npos ? 0 : dot + 1);
}

} // namespace

THalCompiler::DepthGuard::DepthGuard(THalCompiler& c) : c_(c) {
    if (++c_.depth_ > kMaxDepth) c_.error("Nesting too deep");
}

THalCompiler::THalCompiler(THalEngine& engine, std::string source)
    : engine_(engine), tok_(std::move(source)) {
    tok_.setConstLookup(
        [this](const std::string& name) { return engine_.Constants().IndexOf(name); });
    tok_.setMessageHook([this] { engine_.DispatchMessages(); });
}

// ---------------------------------------------------------------------------
// Helpers

void THalCompiler::errorPl(const char* utf8) const {
    error(halText(utf8));
}

void THalCompiler::errorPl(const char* utf8, const std::string& arg) const {
    error(halFormat(halText(utf8), arg));
}

void THalCompiler::expect(int32_t code, const char* message) {
    if (next().code != code) errorPl(message);
}

void THalCompiler::expectOpen() {
    if (!isOpen(next().code)) errorPl("( spodziewany");
}

void THalCompiler::expectClose() {
    if (!isClose(next().code)) errorPl(") spodziewany");
}

int32_t THalCompiler::newSlot() {
    int32_t s = nextSlot_++;
    highWater_ = std::max(highWater_, nextSlot_);
    return s;
}

int32_t THalCompiler::newLabel(bool compilerMade) {
    labels_.push_back({compilerMade, false});
    return program_.AddLabel(0);
}

void THalCompiler::placeLabel(int32_t label) {
    program_.Labels[size_t(label)] = int32_t(program_.Instructions.size());
    labels_[size_t(label)].placed = true;
}

void THalCompiler::emit(THalOp op, int32_t a, int32_t b) {
    program_.Emit(THalInstruction(op, a, b));
}

void THalCompiler::emitData(int32_t opcodeField, int32_t a, int32_t b) {
    program_.Emit(THalInstruction::Data(opcodeField, a, b));
}

THalCompiler::Operand THalCompiler::loadConst(THalConst c) {
    int32_t t = newSlot();
    emit(THalOp::LoadConst, t, program_.AddConst(std::move(c)));
    return {t, true};
}

// Operators work in place on their left operand, which must be a temporary.
THalCompiler::Operand THalCompiler::ensureTemp(Operand o) {
    if (o.temp) return o;
    int32_t t = newSlot();
    emit(THalOp::Move, t, o.slot);
    return {t, true};
}

const THalIdentItem* THalCompiler::lookup(const std::string& name, std::string* key) const {
    std::string prefix = prefix_;
    for (;;) {
        auto it = idents_.find(prefix + name);
        if (it != idents_.end()) {
            if (key) *key = it->first;
            return &it->second;
        }
        if (prefix.empty()) return nullptr;
        shortenPrefix(prefix);
    }
}

const THalNamedObject* THalCompiler::object(const std::string& name) const {
    if (!objects_) return nullptr;
    auto it = objects_->find(name);
    return it == objects_->end() ? nullptr : &it->second;
}

bool THalCompiler::hostVar(const std::string& name, int32_t& provider, int32_t& id) const {
    return engine_.Providers().FindVar(name, owner_, provider, id);
}

// ---------------------------------------------------------------------------
// Program and declarations

void THalCompiler::Compile() {
    program();
    for (const LabelState& l : labels_)
        if (l.referenced != l.placed) error("Link Error");
}

void THalCompiler::Compile(std::string& dest) {
    Compile();
    program_.WriteTo(dest);
}

void THalCompiler::program() {
    const int32_t mainLabel = newLabel(true);
    emit(THalOp::Jump, mainLabel);
    int32_t code = peek().code;
    if (code == T::kwProgram || code == T::kwUnit) {
        next();
        if (next().code != T::Identifier) error("Program name expected");
        expectSemicolon();
    }
    declarations();
    placeLabel(mainLabel);
    compound();
    next(); // normally "."; the rest of the text is never read
    emit(THalOp::Halt);
}

void THalCompiler::declarations() {
    for (;;) {
        switch (peek().code) {
        case T::kwBegin:
        case T::kwEnd:
            return;
        case T::kwInterface:
        case T::kwImplementation:
            next();
            break;
        case T::kwUses:
            usesClause();
            break;
        case T::kwLabel:
            labelDeclaration();
            break;
        case T::kwType:
            typeDeclaration();
            break;
        case T::kwVar:
            next();
            while (!T::isKeyword(peek().code)) fieldLine();
            break;
        case T::kwProcedure:
        case T::kwFunction:
            routine();
            break;
        default:
            error("Error in declaration block");
        }
    }
}

void THalCompiler::usesClause() {
    next();
    for (;;) {
        if (next().code != T::Identifier) error("Identifier expected");
        if (next().code != ',') return; // the token after the last name goes unchecked
    }
}

void THalCompiler::labelDeclaration() {
    next();
    for (;;) {
        HalToken t = next();
        if (t.code != T::Identifier) error("Label name expected");
        if (labelNames_.count(t.text)) error(halFormat("Label <%s> already defined", t.text));
        labelNames_[t.text] = newLabel(false);
        int32_t sep = next().code;
        if (sep == ';') return;
        if (sep != ',') error("Comma or delimeter expected");
    }
}

void THalCompiler::typeDeclaration() {
    next();
    while (peek().code == T::Identifier) {
        std::string name = next().text;
        if (next().code != '=') error(halFormat("%s declaration  error", name));
        int32_t kind = next().code;
        if (kind != T::kwClass && kind != T::kwRecord) error("Only class declarations allowed");
        classBody(name);
    }
}

void THalCompiler::classBody(const std::string& className) {
    if (peek().code == '(') {
        next();
        HalToken parent = next();
        if (parent.code != T::Identifier) error("Parent name expected");
        parentClass_ = parent.text;
        if (next().code != ')') error(") Expected");
    }
    if (peek().code == ';') {
        next();
        return;
    }
    const std::string saved = prefix_;
    prefix_ = className + ".";
    for (bool done = false; !done;) {
        switch (peek().code) {
        case T::kwPrivate:
        case T::kwPublic:
        case T::kwProtected:
        case T::kwPublished:
            next();
            break;
        case T::Identifier:
            fieldLine();
            break;
        case T::kwProcedure:
        case T::kwFunction:
            next();
            routineHeading();
            break;
        case T::kwProperty:
            error("Properties not implemented");
        case T::kwEnd:
            next();
            expectSemicolon();
            done = true;
            break;
        default:
            // Constructors, destructors and the like are not part of the language.
            error("Error in declaration block");
        }
    }
    prefix_ = saved;
}

int32_t THalCompiler::declareVariable(const std::string& key, const std::string& typeName) {
    THalIdentItem item;
    item.Value = newSlot();
    item.TypeName = typeName;
    idents_[key] = std::move(item);
    return idents_[key].Value;
}

void THalCompiler::fieldLine() {
    std::vector<std::string> names;
    for (;;) {
        HalToken t = next();
        if (t.code != T::Identifier) error("Variable name expected");
        // A form's components keep meaning the components.
        if (!object(t.text)) {
            if (lookup(t.text)) error(halFormat("Variable <%s> already defined", t.text));
            names.push_back(t.text);
        }
        int32_t sep = next().code;
        if (sep == ':') break;
        if (sep != ',') error("Error in variable declaration block");
    }
    HalToken type = next();
    if (type.code != T::Identifier) error("Identifier expected");
    expectSemicolon();
    for (const std::string& n : names) declareVariable(prefix_ + n, type.text);
}

std::string THalCompiler::routineHeading() {
    HalToken t = next();
    if (t.code != T::Identifier) error("Identifier expected");
    std::string name = t.text;
    while (peek().code == '.') {
        next();
        t = next();
        if (t.code != T::Identifier) error("Identifier expected");
        name += "." + t.text;
    }

    struct Param {
        std::string name, type;
        bool isVar;
    };
    std::vector<Param> params;
    if (peek().code == '(') {
        next();
        for (;;) {
            bool isVar = false;
            int32_t code = peek().code;
            if (code == T::kwVar || code == T::kwConst) {
                isVar = code == T::kwVar;
                next();
            } else if (code != T::Identifier) {
                error("Method parameters declaration error");
            }
            std::vector<std::string> names;
            for (;;) {
                t = next();
                if (t.code != T::Identifier) error("Identifier expected");
                names.push_back(t.text);
                int32_t sep = next().code;
                if (sep == ':') break;
                if (sep != ',') error("Method declaration error");
            }
            t = next();
            if (t.code != T::Identifier) error("Identifier expected");
            for (auto& n : names) params.push_back({n, t.text, isVar});
            int32_t sep = next().code;
            if (sep == ')') break;
            if (sep != ';') errorPl(") spodziewany");
        }
    }
    std::string resultType;
    if (peek().code == ':') {
        next();
        t = next();
        if (t.code != T::Identifier) error("Identifier expected");
        resultType = t.text;
    }
    expectSemicolon();
    for (int i = 0; i < 2; ++i) {
        int32_t code = peek().code;
        if (code != T::kwVirtual && code != T::kwOverride && code != T::kwDynamic &&
            code != T::kwAbstract && code != T::kwStdcall)
            break;
        next();
        expectSemicolon();
    }

    std::string key;
    if (const THalIdentItem* known = lookup(name, &key)) {
        // A method declared in its class, or a forward declaration: read again,
        // nothing changes. A variable of that name cannot become a routine.
        if (!known->IsRoutine) error(halFormat("Variable <%s> already defined", name));
        return key;
    }
    key = prefix_ + name;
    THalIdentItem item;
    item.IsRoutine = true;
    item.Value = newLabel(true);
    item.TypeName = resultType;
    item.ParamCount = int32_t(params.size());
    for (const Param& p : params) {
        declareVariable(key + "." + p.name, p.type);
        item.VarFlags.push_back(p.isVar);
        item.ParamNames.push_back(p.name);
    }
    declareVariable(key + ".RESULT", resultType);
    idents_[key] = std::move(item);
    return key;
}

void THalCompiler::routine() {
    DepthGuard guard(*this);
    next();
    const std::string key = routineHeading();
    if (peek().code == T::kwForward) {
        next();
        expectSemicolon();
        return;
    }
    const std::string saved = prefix_;
    prefix_ = key + ".";
    declarations();
    placeLabel(idents_[key].Value);
    compound();
    expectSemicolon();
    emit(THalOp::Return);
    prefix_ = saved;
    // The body's temporaries stay its own: a caller's temporaries, and whatever
    // is declared later, must not share a slot with them.
    nextSlot_ = highWater_;
}

// ---------------------------------------------------------------------------
// Statements

void THalCompiler::compound() {
    HalToken t = next();
    if (t.code == T::kwEnd) return; // a lone END is an empty compound statement
    if (t.code != T::kwBegin) errorPl("BEGIN spodziewany");
    statementSequence(false);
    if (next().code != T::kwEnd) errorPl("END spodziewany");
}

void THalCompiler::statementSequence(bool inRepeat) {
    for (;;) {
        int32_t code = peek().code;
        if (code == T::End || code == T::kwEnd) return;
        if (inRepeat && code == T::kwUntil) return;
        bool label = statement();
        code = peek().code;
        if (code == ';') {
            next();
            continue;
        }
        if (label || code == T::kwEnd || code == T::kwUntil) continue;
        errorPl("Spodziewano się średnika");
    }
}

bool THalCompiler::statement() {
    HalToken t = peek();
    switch (t.code) {
    case T::kwIf: {
        DepthGuard guard(*this);
        ifStatement();
        return false;
    }
    case T::kwWhile: {
        DepthGuard guard(*this);
        whileStatement();
        return false;
    }
    case T::kwRepeat: {
        DepthGuard guard(*this);
        repeatStatement();
        return false;
    }
    case T::kwFor: {
        DepthGuard guard(*this);
        forStatement();
        return false;
    }
    case T::kwGoto:
        gotoStatement();
        return false;
    case T::kwBegin: {
        DepthGuard guard(*this);
        compound();
        return false;
    }
    case T::Identifier:
        break;
    default:
        next();
        errorPl("Nieznany identyfikator: %s", t.text);
    }

    Designator d = designator();
    if (peek().code == ':') {
        next();
        if (peek().code == '=') {
            next();
            assignment(d);
            return false;
        }
        auto it = labelNames_.find(d.written);
        if (it == labelNames_.end()) error(halFormat("Label <%s> not defined", d.written));
        placeLabel(it->second);
        return true;
    }
    callStatement(d);
    return false;
}

void THalCompiler::ifStatement() {
    next();
    const int32_t saved = nextSlot_;
    Operand c = expression();
    if (next().code != T::kwThen) errorPl("THEN spodziewany");
    const int32_t skip = newLabel(true);
    emit(THalOp::JumpIfFalse, c.slot, skip);
    nextSlot_ = saved;
    statement();
    int32_t code = peek().code;
    if (code == ';' || code == T::kwEnd) {
        placeLabel(skip);
        return;
    }
    if (next().code != T::kwElse) errorPl("ELSE spodziewany");
    const int32_t done = newLabel(true);
    emit(THalOp::Jump, done);
    placeLabel(skip);
    statement();
    placeLabel(done);
}

void THalCompiler::whileStatement() {
    next();
    const int32_t top = newLabel(true);
    placeLabel(top);
    const int32_t saved = nextSlot_;
    Operand c = expression();
    if (next().code != T::kwDo) error("DO expected");
    const int32_t done = newLabel(true);
    emit(THalOp::JumpIfFalse, c.slot, done);
    nextSlot_ = saved;
    statement();
    emit(THalOp::Jump, top);
    placeLabel(done);
}

void THalCompiler::repeatStatement() {
    next();
    const int32_t top = newLabel(true);
    placeLabel(top);
    statementSequence(true);
    if (next().code != T::kwUntil) error("UNTIL Expected");
    const int32_t saved = nextSlot_;
    Operand c = expression();
    emit(THalOp::JumpIfFalse, c.slot, top);
    nextSlot_ = saved;
}

void THalCompiler::forStatement() {
    next();
    HalToken v = next();
    if (v.code != T::Identifier) error("Variable name expected");
    const THalIdentItem* var = lookup(v.text);
    if (!var || var->IsRoutine) error(halFormat("Variable <%s> not defined", v.text));
    const int32_t slot = var->Value;
    if (next().code != ':') error("Colon expected");
    if (next().code != '=') error("= expected");

    const int32_t saved = nextSlot_;
    Operand a = expression();
    emit(THalOp::Move, slot, a.slot);
    nextSlot_ = saved;

    const int32_t top = newLabel(true);
    placeLabel(top);
    const int32_t direction = next().code;
    Operand b = expression();
    if (next().code != T::kwDo) error("DO expected");
    if (direction != T::kwTo && direction != T::kwDownTo) error("TO or DOWNTO expected");
    const bool up = direction == T::kwTo;
    const int32_t test = newSlot();
    emit(THalOp::Move, test, slot);
    emit(up ? THalOp::LessEqual : THalOp::GreaterEqual, test, b.slot);
    const int32_t done = newLabel(true);
    emit(THalOp::JumpIfFalse, test, done);
    nextSlot_ = saved;

    statement();
    // At the last integer the loop ends here: one more step would wrap round,
    // and the test at the top would pass again for ever.
    const int32_t at = newSlot();
    const int32_t edge = newSlot();
    emit(THalOp::Move, at, slot);
    emit(THalOp::LoadConst, edge, program_.AddConst(THalConst::Integer(up ? INT32_MAX : INT32_MIN)));
    emit(THalOp::NotEqual, at, edge);
    emit(THalOp::JumpIfFalse, at, done);
    nextSlot_ = saved;
    emit(up ? THalOp::Increment : THalOp::Decrement, slot);
    emit(THalOp::Jump, top);
    placeLabel(done);
}

void THalCompiler::gotoStatement() {
    next();
    HalToken t = next();
    if (t.code != T::Identifier) error("Label name expected");
    auto it = labelNames_.find(t.text);
    if (it == labelNames_.end()) error(halFormat("Label <%s> not defined", t.text));
    labels_[size_t(it->second)].referenced = true;
    emit(THalOp::Jump, it->second);
}

void THalCompiler::assignment(const Designator& d) {
    const int32_t saved = nextSlot_;
    const Member m = resolveMember(d);
    int32_t provider = 0, id = 0;
    const THalIdentItem* var = lookup(m.key);
    if (var && !var->IsRoutine) {
        const int32_t slot = var->Value;
        Operand r = expression();
        emit(THalOp::Move, slot, r.slot);
    } else if (hostVar(m.key, provider, id)) {
        Operand r = expression();
        emit(THalOp::WriteHostVar, id, provider);
        emitData(kHostVarDataOp, r.slot);
    } else {
        int32_t setter = -1;
        if (d.parts.size() > 1)
            setter = engine_.Routines().Resolve(m.key + "_SET", engine_.Classes());
        if (setter < 0) error(halFormat("Variable <%s> not defined", m.key));
        Operand r = expression();
        emitObject(m);
        // The setter's result goes to a slot no one reads.
        highWater_ = std::max(highWater_, nextSlot_ + 1);
        emit(THalOp::CallRoutine, nextSlot_, setter);
        emitData(r.slot);
    }
    nextSlot_ = saved;
}

void THalCompiler::callStatement(const Designator& d) {
    const Member m = resolveMember(d);
    std::string key;
    if (const THalIdentItem* item = lookup(m.key, &key)) {
        callScript(key, *item, m.key);
        return;
    }
    // An indexed property's setter first, so "Obj.Items[i] := v" is a statement.
    int32_t index = engine_.Routines().Resolve(m.key + "_VET", engine_.Classes());
    if (index < 0) index = engine_.Routines().Resolve(m.key, engine_.Classes());
    if (index < 0) errorPl("Nieznany identyfikator: %s", m.key);
    callRegistered(m, index, false);
}

// ---------------------------------------------------------------------------
// Expressions

THalCompiler::Designator THalCompiler::designator() {
    Designator d;
    d.parts.push_back(next().text);
    d.written = d.parts.back();
    while (peek().code == '.') {
        next();
        HalToken t = next();
        if (t.code != T::Identifier) error("Identifier expected");
        d.parts.push_back(t.text);
        d.written += "." + t.text;
    }
    return d;
}

THalCompiler::Member THalCompiler::resolveMember(const Designator& d) const {
    Member m;
    m.key = d.written;
    if (d.parts.size() < 2) return m;
    const std::string rest = d.written.substr(d.parts[0].size()); // ".MEMBER..."
    if (const THalNamedObject* obj = object(d.parts[0])) {
        m.object = Member::Ref;
        m.value = int32_t(obj->Ref);
        m.key = obj->ClassName + rest;
    } else if (const THalIdentItem* var = lookup(d.parts[0]);
               var && !var->IsRoutine && engine_.Classes().Known(var->TypeName)) {
        m.object = Member::Slot;
        m.value = var->Value;
        m.key = var->TypeName + rest;
    }
    return m;
}

void THalCompiler::emitObject(const Member& m) {
    if (m.object == Member::Ref) emit(THalOp::SetObject, m.value);
    if (m.object == Member::Slot) emit(THalOp::SetObjectFromSlot, m.value);
}

THalCompiler::Operand THalCompiler::expression() {
    Operand left = simpleExpression();
    THalOp op;
    switch (peek().code) {
    case '=':
        next();
        op = THalOp::Equal;
        break;
    case '<':
        next();
        op = THalOp::Less;
        if (peek().code == '=') {
            next();
            op = THalOp::LessEqual;
        } else if (peek().code == '>') {
            next();
            op = THalOp::NotEqual;
        }
        break;
    case '>':
        next();
        op = THalOp::Greater;
        if (peek().code == '=') {
            next();
            op = THalOp::GreaterEqual;
        }
        break;
    default:
        return left;
    }
    // Copied before the right side runs: a call there may reuse a routine's
    // result slot that the left side still reads.
    left = ensureTemp(left);
    Operand right = simpleExpression();
    emit(op, left.slot, right.slot);
    return left;
}

THalCompiler::Operand THalCompiler::simpleExpression() {
    Operand left = term();
    for (;;) {
        THalOp op;
        switch (peek().code) {
        case '+':
            op = THalOp::Add;
            break;
        case '-':
            op = THalOp::Subtract;
            break;
        case T::kwOr:
            op = THalOp::Or;
            break;
        case T::kwXor:
            op = THalOp::Xor;
            break;
        default:
            return left;
        }
        next();
        left = ensureTemp(left);
        Operand right = term();
        emit(op, left.slot, right.slot);
    }
}

THalCompiler::Operand THalCompiler::term() {
    Operand left = factor();
    for (;;) {
        THalOp op;
        switch (peek().code) {
        case '*':
            op = THalOp::Multiply;
            break;
        case '/':
            op = THalOp::Divide;
            break;
        case T::kwDiv:
            op = THalOp::IntDivide;
            break;
        case T::kwMod:
            op = THalOp::Modulo;
            break;
        case T::kwAnd:
            op = THalOp::And;
            break;
        case T::kwShl:
            op = THalOp::ShiftLeft;
            break;
        case T::kwShr:
            op = THalOp::ShiftRight;
            break;
        default:
            return left;
        }
        next();
        left = ensureTemp(left);
        Operand right = factor();
        emit(op, left.slot, right.slot);
    }
}

THalCompiler::Operand THalCompiler::factor() {
    HalToken t = peek();
    switch (t.code) {
    case T::String:
        next();
        return stringFactor(t.text);
    case '#': {
        next();
        HalToken n = next();
        if (n.code != T::Number) error("String constant declaration error");
        unsigned code = 0;
        for (char c : n.text) code = (code * 10 + unsigned(c - '0')) % 256;
        return loadConst(THalConst::String(std::string(1, char(code))));
    }
    case T::Number:
        next();
        return numberFactor(t);
    case T::Hex:
        next();
        return hexValue(t.text);
    case '$': {
        next();
        HalToken n = next();
        if (n.code != T::Number) error("Hex constant declaration error");
        return hexValue(n.text);
    }
    case T::ResConst: {
        next();
        const Variant* v = engine_.Constants().Value(t.constIndex);
        if (!v) errorPl("Nieznany identyfikator: %s", t.text);
        return loadConst(THalConst::FromVariant(*v));
    }
    case T::kwTrue:
    case T::kwFalse:
        next();
        return loadConst(THalConst::Boolean(t.code == T::kwTrue));
    case T::kwNil:
        next();
        return loadConst(THalConst::Integer(0));
    case T::kwNot: {
        DepthGuard guard(*this);
        next();
        Operand o = ensureTemp(factor());
        emit(THalOp::Not, o.slot);
        return o;
    }
    case '-': {
        DepthGuard guard(*this);
        next();
        Operand o = ensureTemp(factor());
        emit(THalOp::Negate, o.slot);
        return o;
    }
    case '+': {
        DepthGuard guard(*this);
        next();
        return factor();
    }
    case '(': {
        DepthGuard guard(*this);
        next();
        Operand o = expression();
        if (next().code != ')') errorPl(") spodziewany");
        return o;
    }
    case '[': {
        DepthGuard guard(*this);
        next();
        return arrayConstructor(true);
    }
    case T::Identifier:
        return designatorFactor();
    default:
        next();
        errorPl("Nieznany identyfikator: %s", t.text);
    }
}

THalCompiler::Operand THalCompiler::stringFactor(std::string text) {
    for (;;) {
        int32_t code = peek().code;
        if (code == T::String) {
            text += next().text;
        } else if (code == '#') {
            next();
            HalToken n = next();
            if (n.code != T::Number) error("String constant declaration error");
            unsigned c = 0;
            for (char ch : n.text) c = (c * 10 + unsigned(ch - '0')) % 256;
            text += char(c);
        } else {
            return loadConst(THalConst::String(std::move(text)));
        }
    }
}

THalCompiler::Operand THalCompiler::numberFactor(const HalToken& t) {
    if (peek().code == '.') {
        next();
        HalToken frac = next();
        if (frac.code != T::Number) error("Real constant declaration error");
        // Joined as text: 3.05 is not 3.5, and no locale is involved.
        const std::string text = t.text + "." + frac.text;
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            error("Real constant declaration error");
        return loadConst(THalConst::Real(value));
    }
    int64_t value = 0;
    for (char c : t.text) {
        if (c < '0' || c > '9') errorPl("Zły identyfikator <%s>", t.text);
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) errorPl("Zły identyfikator <%s>", t.text);
    }
    return loadConst(THalConst::Integer(int32_t(value)));
}

THalCompiler::Operand THalCompiler::hexValue(const std::string& digits) {
    if (digits.empty()) error("Hex constant declaration error");
    uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            error("Hex constant declaration error");
        value = value * 16 + unsigned(d);
        // Up to 32 bits, as two's complement ($FFFFFFFF is -1).
        if (value > UINT32_MAX) errorPl("Zły identyfikator <%s>", digits);
    }
    return loadConst(THalConst::Integer(int32_t(uint32_t(value))));
}

// The "[" is consumed when bracketed; otherwise the elements run to the
// closing bracket of the argument list, which the caller consumes.
THalCompiler::Operand THalCompiler::arrayConstructor(bool bracketed) {
    const int32_t array = newSlot();
    std::vector<int32_t> elements;
    if (!(bracketed ? peek().code == ']' : isClose(peek().code))) {
        for (;;) {
            elements.push_back(ensureTemp(expression()).slot);
            if (peek().code != ',') break;
            next();
        }
    }
    if (bracketed) {
        HalToken t = next();
        if (t.code != ']') error(halFormat("] expected but %s found", t.text));
    }
    const int32_t n = int32_t(elements.size());
    emit(THalOp::NewArray, array, n);
    Operand count = loadConst(THalConst::Integer(n));
    emit(THalOp::SetElement, 0, count.slot);
    emitData(0, array);
    for (int32_t i = 0; i < n; ++i) {
        emit(THalOp::SetElement, i + 1, elements[size_t(i)]);
        emitData(0, array);
    }
    return {array, true};
}

int32_t THalCompiler::variableArgument() {
    if (peek().code != T::Identifier) {
        next();
        error("Variable name expected");
    }
    const Member m = resolveMember(designator());
    const THalIdentItem* var = lookup(m.key);
    if (!var || var->IsRoutine) error(halFormat("Variable <%s> not defined", m.key));
    return var->Value;
}

// A name is first resolved through its object (Self.X is TFORM1.X), then tried
// as a named object, a host variable, a script name and a registered routine.
THalCompiler::Operand THalCompiler::designatorFactor() {
    const Member m = resolveMember(designator());
    const bool list = isOpen(peek().code);
    int32_t provider = 0, id = 0;
    if (!list) {
        if (const THalNamedObject* obj = object(m.key))
            return loadConst(THalConst::Integer(int32_t(obj->Ref)));
        if (hostVar(m.key, provider, id)) {
            const int32_t t = newSlot();
            emit(THalOp::ReadHostVar, id, provider);
            emitData(kHostVarDataOp, t);
            return {t, true};
        }
    }
    std::string key;
    if (const THalIdentItem* item = lookup(m.key, &key)) {
        if (!list) {
            if (item->IsRoutine) error("Invalid procedure usage");
            const int32_t t = newSlot();
            emit(THalOp::Move, t, item->Value);
            return {t, true};
        }
        return callScript(key, *item, m.key);
    }
    int32_t index = engine_.Routines().Resolve(m.key, engine_.Classes());
    if (index < 0) errorPl("Nieznany identyfikator: %s", m.key);
    return callRegistered(m, index, true);
}

THalCompiler::Operand THalCompiler::callScript(const std::string& key, const THalIdentItem& item,
                                               const std::string& name) {
    auto result = idents_.find(key + ".RESULT");
    if (result == idents_.end()) error(halFormat("Variable Result not found for %s", name));
    const int32_t resultSlot = result->second.Value;
    const int32_t label = item.Value;
    const std::vector<bool> varFlags = item.VarFlags;
    const std::vector<std::string> paramNames = item.ParamNames;

    std::vector<std::pair<int32_t, int32_t>> writeBack; // variable, parameter
    if (!paramNames.empty()) {
        DepthGuard guard(*this);
        expectOpen();
        const int32_t saved = nextSlot_;
        // Every argument is evaluated before any parameter slot is written: a
        // later argument may call this routine again, which writes the same
        // static parameter slots.
        std::vector<std::pair<int32_t, int32_t>> moves; // parameter, value
        for (size_t i = 0; i < paramNames.size(); ++i) {
            if (i > 0 && next().code != ',') errorPl("Spodziewany przecinek");
            const std::string paramKey = key + "." + paramNames[i];
            auto param = idents_.find(paramKey);
            if (param == idents_.end()) errorPl("Procedura %s nie znaleziona", paramKey);
            const int32_t paramSlot = param->second.Value;
            if (varFlags[i]) {
                const int32_t var = variableArgument();
                moves.emplace_back(paramSlot, var);
                writeBack.emplace_back(var, paramSlot);
            } else {
                // A routine's result slot is copied: a later argument may call it again.
                moves.emplace_back(paramSlot, ensureTemp(expression()).slot);
            }
        }
        expectClose();
        for (auto [param, value] : moves) emit(THalOp::Move, param, value);
        nextSlot_ = saved;
    }
    emit(THalOp::Call, label);
    for (auto [var, param] : writeBack) emit(THalOp::Move, var, param);
    return {resultSlot, false};
}

THalCompiler::Operand THalCompiler::callRegistered(const Member& m, int32_t index,
                                                   bool inExpression) {
    const TFunListItem* item = engine_.Routines().Item(index);
    const int32_t n = item->ParamCount;
    const bool procedure = item->IsProcedure;
    const auto kinds = item->ParamKinds;

    std::optional<DepthGuard> guard;
    if (n > 0) guard.emplace(*this);
    if (n > 0) expectOpen();
    if (inExpression && procedure) error("Invalid procedure usage");

    const int32_t saved = nextSlot_;
    std::vector<int32_t> args;
    bool indexEnd = false;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t kind = kinds[size_t(i)];
        if (kind == pkIndexEnd) {
            // "]" closes the index list, then ":=" and the value.
            expectClose();
            if (next().code != ':') error("Colon expected");
            if (next().code != '=') error("= expected");
            args.push_back(expression().slot);
            indexEnd = true;
            continue;
        }
        if (i > 0 && next().code != ',') errorPl("Spodziewany przecinek");
        switch (kind) {
        case pkValue:
            // A routine's result slot is copied: a later argument may call it again.
            args.push_back(ensureTemp(expression()).slot);
            break;
        case pkVar:
            args.push_back(variableArgument());
            break;
        case pkOpenArray:
            if (peek().code == '[') {
                next();
                args.push_back(arrayConstructor(true).slot);
            } else if (n == 1) {
                args.push_back(arrayConstructor(false).slot);
            } else {
                error(halFormat("[ expected but %s found", peek().text));
            }
            break;
        default:
            error("Unsupported parameter type");
        }
    }
    emitObject(m);
    nextSlot_ = saved;
    const int32_t result = newSlot();
    emit(THalOp::CallRoutine, result, index);
    for (size_t i = 0; i < args.size(); i += 3)
        emitData(args[i], i + 1 < args.size() ? args[i + 1] : 0,
                 i + 2 < args.size() ? args[i + 2] : 0);
    if (n > 0 && !indexEnd) expectClose();
    return {result, true};
}
