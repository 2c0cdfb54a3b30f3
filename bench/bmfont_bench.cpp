// Reading an XML font whose face is 1 MiB of '&' against the same font whose face is 1 MiB of
// letters: the bare baseline. Each '&' looks for its ';' a few characters ahead only, so the
// two stay close, where a search to the end of the value made the first quadratic.
#include <benchmark/benchmark.h>

#include <string>

#include "slice/bmfont_file.h"

namespace tesnik {
namespace {

std::string FontWithFace(char filler) {
  return "<font>\n<info face=\"" + std::string(1u << 20, filler) +
         "\"/>\n<common lineHeight=\"30\" base=\"26\" scaleW=\"256\" scaleH=\"256\"/>\n"
         "<pages><page id=\"0\" file=\"p.png\"/></pages>\n"
         "<chars><char id=\"65\" x=\"1\" y=\"1\" width=\"5\" height=\"5\" xoffset=\"0\" yoffset=\"2\" "
         "xadvance=\"6\"/></chars>\n</font>\n";
}

void BM_FaceOfLetters(benchmark::State& state) {
  const std::string text = FontWithFace('a');
  for (auto _ : state) benchmark::DoNotOptimize(ParseBmFontFile(text));
}
BENCHMARK(BM_FaceOfLetters)->Unit(benchmark::kMillisecond);

void BM_FaceOfAmpersands(benchmark::State& state) {
  const std::string text = FontWithFace('&');
  for (auto _ : state) benchmark::DoNotOptimize(ParseBmFontFile(text));
}
BENCHMARK(BM_FaceOfAmpersands)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesnik

BENCHMARK_MAIN();
