#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tesnik::test {

// A glyph as a generator describes it, on a page of `scale` times 256 pixels.
struct FntGlyph {
  long long id;
  int x, y, width, height, xOffset, yOffset, xAdvance;
  int page = 0;
};

// The glyphs as a generator that leaves a padding round each writes them: every rectangle larger
// by it on each side, the offsets smaller by it.
inline std::vector<FntGlyph> Padded(std::vector<FntGlyph> glyphs, int up, int right, int down, int left) {
  for (FntGlyph& g : glyphs) {
    g.x -= left;
    g.y -= up;
    g.width += left + right;
    g.height += up + down;
    g.xOffset -= left;
    g.yOffset -= up;
  }
  return glyphs;
}

// A .fnt in the text form, every position, size, offset and the base multiplied by scale.
inline std::string TextFnt(const std::vector<FntGlyph>& glyphs, int scale, int base,
                           const std::string& pageFile = "sheet_0.png", const std::string& padding = "0,0,0,0") {
  const auto n = [scale](int value) { return std::to_string(value * scale); };
  std::string text = "info face=\"Test Sans\" size=" + n(24) +
                     " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                     "padding=" + padding + " spacing=1,1 outline=0\r\n";
  text += "common lineHeight=" + n(30) + " base=" + n(base) + " scaleW=" + n(256) +
          " scaleH=" + n(256) + " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\r\n";
  text += "page id=0 file=\"" + pageFile + "\"\r\n";
  text += "chars count=" + std::to_string(glyphs.size()) + "\r\n";
  for (const FntGlyph& g : glyphs) {
    text += "char id=" + std::to_string(g.id) + "   x=" + n(g.x) + "   y=" + n(g.y) +
            "   width=" + n(g.width) + "   height=" + n(g.height) + "   xoffset=" + n(g.xOffset) +
            "   yoffset=" + n(g.yOffset) + "   xadvance=" + n(g.xAdvance) +
            "   page=" + std::to_string(g.page) + "  chnl=15\r\n";
  }
  text += "kernings count=1\r\nkerning first=65 second=86 amount=-1\r\n";
  return text;
}

// A text-form font of scale 1 that gives its page as width x height pixels.
inline std::string WithPageSize(std::string text, int width, int height) {
  const std::string given = "scaleW=256 scaleH=256";
  text.replace(text.find(given), given.size(),
               "scaleW=" + std::to_string(width) + " scaleH=" + std::to_string(height));
  return text;
}

// The same font in the XML form; an empty padding is left out.
inline std::string XmlFnt(const std::vector<FntGlyph>& glyphs, int scale, int base,
                          const std::string& pageFile = "sheet_0.png", const std::string& padding = "") {
  const auto n = [scale](int value) { return "\"" + std::to_string(value * scale) + "\""; };
  std::string text = "<?xml version=\"1.0\"?>\n<!-- made by a test -->\n<font>\n";
  text += "  <info face=\"Test &amp; Sans\" size=" + n(24) + " unicode=\"1\" charset=''" +
          (padding.empty() ? "" : " padding=\"" + padding + "\"") + "/>\n";
  text += "  <common lineHeight=" + n(30) + " base = " + n(base) + " scaleW=" + n(256) +
          "\n     scaleH=" + n(256) + " pages=\"1\" packed=\"0\"/>\n";
  text += "  <pages>\n    <page id=\"0\" file=\"" + pageFile + "\" />\n  </pages>\n";
  text += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
  for (const FntGlyph& g : glyphs) {
    text += "    <char id=\"" + std::to_string(g.id) + "\" x=" + n(g.x) + " y=" + n(g.y) +
            " width=" + n(g.width) + " height=" + n(g.height) + " xoffset=" + n(g.xOffset) +
            " yoffset=" + n(g.yOffset) + " xadvance=" + n(g.xAdvance) + " page=\"" +
            std::to_string(g.page) + "\" chnl=\"15\" />\n";
  }
  text += "  </chars>\n</font>\n";
  return text;
}

// A fresh folder for the .fnt files a test writes, removed afterwards.
class FntFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tesnik_fnt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder_;
};

}  // namespace tesnik::test
