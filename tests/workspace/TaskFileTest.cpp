#include "workspace/TaskFile.h"

#include <gtest/gtest.h>

TEST(TaskFile, WrittenAndReadBack) {
    const std::vector<TTaskRow> tasks{
        {-1, "a,b", {"07.03.2004", "/x.html", "12"}},
        {3, "done", {"08.03.2004", "/home/u/\xB9.html", "0"}},
        {1, "", {}},
    };
    const std::string text = TasksText(tasks);
    EXPECT_EQ(text.substr(0, 44), "-1,a,b\r\n@07.03.2004\r\n@/x.html\r\n@12\r\n3,done\r\n");
    EXPECT_EQ(ParseTasks(text), tasks);
}

TEST(TaskFile, CaptionsLoseLineBreaks) {
    EXPECT_EQ(TasksText({{2, "one\r\ntwo\n", {"a\rb"}}}), "2,onetwo\r\n@ab\r\n");
}

TEST(TaskFile, FaultyLinesAreSkipped) {
    struct Case {
        const char* text;
        std::vector<TTaskRow> want;
    } cases[] = {
        {"@lost\r\n-1,first\r\n@d", {{-1, "first", {"d"}}}},
        {"\r\n\r\n2,x\n\n@a\n", {{2, "x", {"a"}}}},
        {"no number\r\n@a\r\n,empty\r\n@b\r\nx1,c\r\n1,ok\r\n@c", {{1, "ok", {"c"}}}},
        {"1,lf\n@1\r3,cr\r@2", {{1, "lf", {"1"}}, {3, "cr", {"2"}}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTasks(c.text), c.want) << c.text;
}
