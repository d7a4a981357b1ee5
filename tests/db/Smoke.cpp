#include "platform/db/DBTables.h"
#include <gtest/gtest.h>
TEST(DbSmoke, Builds) { EXPECT_EQ(NormalTableName("C:\\dane\\klienci.db"), "klienci"); }
