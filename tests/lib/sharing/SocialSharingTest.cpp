/*
 * Shares small pictures through the `SocialSharing` singleton and judges it by the files that then
 * lie in the data folder. Nothing is deleted between shares, so the first test finds two files and
 * later four. The checks pick files by their place in a sorted list or by their extension.
 */
#include <regex>

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "lib/sharing/SocialSharing.h"
#include "support/EngineTest.h"

using namespace Ombrel::SocialSharing;

namespace {

class SocialSharingTest : public EngineTest {
protected:
    static Texture Picture() { return Texture(Image(8, 6, Colour32{200, 120, 40, 255})); }

    // An absent folder counts as no files, so a test may ask before anything was shared. Directory
    // order is unspecified; sorting makes the indexes dependable.
    static std::vector<Files::Path> Shared() {
        std::vector<Files::Path> files;
        const Files::Path folder = Files::DataFolder() / "shared";
        if (!std::filesystem::exists(folder)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        std::ranges::sort(files);
        return files;
    }
};

TEST_F(SocialSharingTest, WritesThePictureUnderItsWholeNameAUuidAndTheTypesExtension) {
    ASSERT_TRUE(SocialSharing::Instance()->ShareImage(Picture(), "#Velmora", "https://velmora.example/play",
                                                      "VLR_Temp.png", SocialSharingFileTypes::PNG));
    const auto files = Shared();
    // Both files have the same stem, and `.png` sorts before `.txt`, so the picture comes first
    // and the text second.
    ASSERT_EQ(files.size(), 2u);
    const std::string picture = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(picture, std::regex("VLR_Temp\\.png_ScreenShot_[0-9a-f-]{36}\\.png"))) << picture;
    EXPECT_TRUE(Image::Decode(*Files::Read(files[0])).has_value());
    EXPECT_EQ(*Files::Read(files[1]), "#Velmora https://velmora.example/play\n");

    // Every share has a name of its own.
    ASSERT_TRUE(
        SocialSharing::Instance()->ShareImage(Picture(), "#Velmora", "", "VLR_Temp.png", SocialSharingFileTypes::JPG));
    const auto more = Shared();
    ASSERT_EQ(more.size(), 4u);
    const auto jpeg = std::ranges::find_if(more, [](const Files::Path& file) { return file.extension() == ".jpg"; });
    ASSERT_NE(jpeg, more.end());
    // An empty link leaves no blank behind the text.
    EXPECT_EQ(*Files::Read(Files::Path(*jpeg).replace_extension(".txt")), "#Velmora\n");
}

TEST_F(SocialSharingTest, AnUnknownFileTypeSharesNothing) {
    EXPECT_THROW(SocialSharing_Platform::EncodeTexture(Picture(), static_cast<SocialSharingFileTypes>(7)),
                 std::invalid_argument);
    EXPECT_TRUE(Shared().empty());
}

TEST_F(SocialSharingTest, ANameFromOutsideLosesBlanksAndPointsOrFallsBack) {
    // Blanks and points are dropped, but a slash, colon, question mark or angle bracket costs the
    // whole name, and so does having nothing left, as with `...`.
    const std::pair<std::string, std::string> cases[] = {
        {"Mr Whiskers.the 3rd", "MrWhiskersthe3rd"},
        {"  Tab\tBy  ", "TabBy"},
        {"../../etc/passwd", "Photo"},
        {"C:Cat", "Photo"},
        {"Who?", "Photo"},
        {"a<b>", "Photo"},
        {"...", "Photo"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(SocialSharing::GetValidLocalStorageName(name, "Photo"), expected) << name;
    }
}

}  // namespace
