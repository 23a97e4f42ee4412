/*
 * Defines the suite-wide module pointer, which the first SetUpTestSuite call fills.
 */
#include "DistanceTestSupport.h"

TDMWOT *TDistanceTest::Module = nullptr;
