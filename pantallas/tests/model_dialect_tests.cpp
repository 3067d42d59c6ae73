// The model reader's case table, run in this game's dialect (shininess
// without the division, map statements skipped, silent refusals).
#include <gtest/gtest.h>

#include "ModelDrawing.h"
#include "mdl_reader_cases.h"

namespace {

class PantallasModelReader : public ::testing::TestWithParam<MdlReaderCase> {};

TEST_P(PantallasModelReader, ReadsOrRefusesLikeTheGame) {
    mdltest::runReaderCase(GetParam(), pantallasReadOptions());
}

INSTANTIATE_TEST_SUITE_P(Table, PantallasModelReader, ::testing::ValuesIn(mdlReaderCases(pantallasReadOptions())),
                         [](const ::testing::TestParamInfo<MdlReaderCase>& info) { return info.param.name; });

} // namespace
