#pragma once
// The script compiler: one pass of recursive descent over the tokens, emitting
// the register machine's instructions as each construct is recognised. Every
// variable, parameter, routine result and temporary is a slot fixed here.
#include "script/engine/Engine.h"
#include "script/engine/ProgramForm.h"
#include "script/engine/Tokens.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// An object the script may name while it is compiled (the owning form, its
// components, Screen, Application, Sender). Its reference is compiled in.
struct THalNamedObject {
    std::string ClassName; // upper case
    THalObjectRef Ref = 0;
};
// Upper-case name to object.
using THalObjectTable = std::map<std::string, THalNamedObject>;

// One of the script's own names, under the key scope prefix + NAME.
struct THalIdentItem {
    int32_t Value = 0;    // slot of a variable, parameter or result; label of a routine
    std::string TypeName; // upper case; a function's result type
    bool IsRoutine = false;
    int32_t ParamCount = 0;
    std::vector<bool> VarFlags;          // per parameter
    std::vector<std::string> ParamNames; // upper case, in declaration order
};

class THalCompiler {
public:
    // The slot file never holds fewer slots than this.
    static constexpr int32_t kMinSlots = 1001;
    // Levels of nesting of any kind together (structured statements, routines,
    // parentheses, unary operators, argument lists, array constructors); one
    // more is a syntax error.
    static constexpr int kMaxDepth = 200;

    THalCompiler(THalEngine& engine, std::string source);

    // Host variables of local providers are visible when their owner is this.
    void SetOwner(const void* owner) { owner_ = owner; }
    void SetObjectTable(const THalObjectTable* objects) { objects_ = objects; }

    // Compiles the whole text; ECompilerError on the first error, and then
    // nothing is produced.
    void Compile();
    // As Compile, then appends the program's bytes to dest.
    void Compile(std::string& dest);

    const THalProgram& Program() const { return program_; }
    // Slots the machine needs: kMinSlots, or more when the script uses more.
    int32_t SlotCount() const { return std::max(kMinSlots, highWater_); }
    // The parent named in the last "class(Parent)" declaration, upper case.
    const std::string& ParentClassName() const { return parentClass_; }
    // The script's own names (script forms bind their events through them).
    const std::map<std::string, THalIdentItem>& Identifiers() const { return idents_; }

private:
    struct Operand {
        int32_t slot = 0;
        bool temp = true; // false: a slot the expression must not change
    };
    struct Designator {
        std::vector<std::string> parts;
        std::string written; // the parts joined by "."
    };
    // A member key with the object the call receives.
    struct Member {
        enum Object { None, Ref, Slot } object = None;
        int32_t value = 0;
        std::string key;
    };
    struct LabelState {
        bool referenced = false;
        bool placed = false;
    };
    class DepthGuard {
    public:
        explicit DepthGuard(THalCompiler& c);
        ~DepthGuard() { --c_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        THalCompiler& c_;
    };

    HalToken next() { return tok_.Next(); }
    HalToken peek() { return tok_.Peek(); }
    [[noreturn]] void error(const std::string& message) const { tok_.RaiseError(message); }
    [[noreturn]] void errorPl(const char* utf8) const;
    [[noreturn]] void errorPl(const char* utf8, const std::string& arg) const;
    void expect(int32_t code, const char* message);
    void expectOpen();
    void expectClose();
    void expectSemicolon() { tok_.ExpectSemicolon(); }

    int32_t newSlot();
    int32_t newLabel(bool compilerMade);
    void placeLabel(int32_t label);
    void emit(THalOp op, int32_t a = 0, int32_t b = 0);
    void emitData(int32_t opcodeField, int32_t a = 0, int32_t b = 0);
    Operand loadConst(THalConst c);
    Operand ensureTemp(Operand o);

    const THalIdentItem* lookup(const std::string& name, std::string* key = nullptr) const;
    const THalNamedObject* object(const std::string& name) const;
    bool hostVar(const std::string& name, int32_t& provider, int32_t& id) const;

    // Declarations.
    void program();
    void declarations();
    void usesClause();
    void labelDeclaration();
    void typeDeclaration();
    void classBody(const std::string& className);
    void fieldLine();
    std::string routineHeading(); // answers the routine's key
    void routine();
    int32_t declareVariable(const std::string& key, const std::string& typeName);

    // Statements.
    void compound();
    void statementSequence(bool inRepeat);
    bool statement(); // true for a label placement
    void ifStatement();
    void whileStatement();
    void repeatStatement();
    void forStatement();
    void gotoStatement();
    void assignment(const Designator& d);
    void callStatement(const Designator& d);

    // Expressions.
    Designator designator();
    Member resolveMember(const Designator& d) const;
    Operand expression();
    Operand simpleExpression();
    Operand term();
    Operand factor();
    Operand designatorFactor();
    Operand stringFactor(std::string text);
    Operand numberFactor(const HalToken& t);
    Operand hexValue(const std::string& digits);
    Operand arrayConstructor(bool bracketed);
    int32_t variableArgument();
    Operand callScript(const std::string& key, const THalIdentItem& item, const std::string& name);
    Operand callRegistered(const Member& m, int32_t index, bool inExpression);
    void emitObject(const Member& m);

    THalEngine& engine_;
    THalTokenizer tok_;
    const void* owner_ = nullptr;
    const THalObjectTable* objects_ = nullptr;

    THalProgram program_;
    std::vector<LabelState> labels_;
    std::map<std::string, THalIdentItem> idents_;
    std::map<std::string, int32_t> labelNames_;
    std::string prefix_;
    std::string parentClass_;
    int32_t nextSlot_ = 0;
    int32_t highWater_ = 0;
    int depth_ = 0;
};
