// A curve read from its data: keys in order, a bad key named by its place.
#include <gtest/gtest.h>

#include "combat/float_curve.h"
#include "platform/core/convert.h"

namespace rs::test {
namespace {

TEST(FloatCurveData, ReadsKeysAndNamesTheBadOne) {
  FloatCurve c = fromJson<FloatCurve>(Json::parse("[[0, 0], [1, 2]]"));
  EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(3), 2);
  try {
    fromJson<FloatCurve>(Json::parse("[[0, 0], [1]]"));
    FAIL();
  } catch (const ConvertError& e) {
    EXPECT_EQ(e.path, "/1");
  }
  EXPECT_THROW(fromJson<FloatCurve>(Json::parse("[[1, 0], [0, 1]]")), ConvertError);
}

}  // namespace
}  // namespace rs::test
