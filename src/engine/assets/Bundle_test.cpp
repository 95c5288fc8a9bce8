/*
 * Tests writing and reading of bundle archives together: BundleWriter makes the bytes, Bundle
 * opens them from memory or from a file. The sound cases check contents, order and reproducible
 * bytes. The damaged ones start from a valid archive and alter chosen bytes, so that a single
 * check is aimed at, and then accept only an error result. Text and Pattern supply the entry
 * contents.
 */
#include "engine/assets/Bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/testing/TestFolder.h"

namespace engine {
namespace {

Bytes Text(std::string_view text) {
    const auto bytes = AsBytes(text);
    return Bytes(bytes.begin(), bytes.end());
}

// Gives the same bytes for the same size, so a test can call it again for the expected value
// instead of keeping a copy. A shorter pattern is the beginning of a longer one. For i = 1 the
// value is 7919 >> 3 = 989, of which the low byte, 0xdd, is kept.
Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::byte>((i * 7919) >> 3);
    return bytes;
}

// The entries are added out of name order, and one is empty, to show that neither is lost or kept
// as added.
TEST(BundleTest, RoundTripsEntriesInNameOrder) {
    BundleWriter writer;
    writer.Add("Assets/Pictures/Icon/Icon_Item_Time.png", Pattern(5000));
    writer.Add("Assets/Data/notes.json", Text(R"({"a":1})"));
    writer.Add("Assets/Empty.txt", {});
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;

    auto bundle = Bundle::FromBytes(*bytes, "test");
    ASSERT_TRUE(bundle.ok()) << bundle.error().message;
    EXPECT_EQ((*bundle)->names(),
              (std::vector<std::string>{"Assets/Data/notes.json", "Assets/Empty.txt",
                                        "Assets/Pictures/Icon/Icon_Item_Time.png"}));
    EXPECT_EQ(*(*bundle)->Read("Assets/Pictures/Icon/Icon_Item_Time.png"), Pattern(5000));
    EXPECT_EQ(*(*bundle)->Read("Assets/Data/notes.json"), Text(R"({"a":1})"));
    EXPECT_TRUE((*bundle)->Read("Assets/Empty.txt")->empty());
    // {"a":1} has 7 characters; the size is that of the content, not of its compressed form.
    EXPECT_EQ((*bundle)->EntrySize("Assets/Data/notes.json"), 7u);
    EXPECT_TRUE((*bundle)->CheckIntegrity().ok());

    auto missing = (*bundle)->Read("Assets/Nope.png");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, base::Error::Code::NotFound);
    // The message has to name the entry that was asked for.
    EXPECT_NE(missing.error().message.find("Assets/Nope.png"), std::string::npos);
}

// Covers a stored entry (.png) and a deflated one (.txt), as both must come out identical.
TEST(BundleTest, SameEntriesGiveSameBytesWhateverTheOrderOfAdding) {
    BundleWriter first;
    first.Add("b.txt", Text("bravo bravo bravo"));
    first.Add("a.png", Pattern(300));
    BundleWriter second;
    second.Add("a.png", Pattern(300));
    second.Add("b.txt", Text("bravo bravo bravo"));
    auto one = first.Finish();
    auto two = second.Finish();
    ASSERT_TRUE(one.ok() && two.ok());
    EXPECT_EQ(*one, *two);
    EXPECT_EQ(ContentHash(*one), ContentHash(*two));

    BundleWriter changed;
    // Differs from the first archive by a single added byte at the end of the picture, which must
    // be enough to change the hash.
    changed.Add("a.png", Pattern(301));
    changed.Add("b.txt", Text("bravo bravo bravo"));
    EXPECT_NE(ContentHash(*changed.Finish()), ContentHash(*one));
}

// Absent and malformed files have to be told apart by their error codes.
TEST(BundleTest, OpensFromFileAndRefusesGarbage) {
    testing_support::TestFolder folder;
    BundleWriter writer;
    writer.Add("x.txt", Text("x"));
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes.ok());
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "bundle", *bytes).ok());
    auto opened = Bundle::Open(folder.path() / "bundle");
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_EQ((*opened)->names(), std::vector<std::string>{"x.txt"});

    auto absent = Bundle::Open(folder.path() / "absent");
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().code, base::Error::Code::NotFound);

    auto garbage = Bundle::FromBytes(Text("not a zip archive at all"), "garbage");
    ASSERT_FALSE(garbage.ok());
    EXPECT_EQ(garbage.error().code, base::Error::Code::BadData);

    // Half the file still begins like a zip archive but lacks the end record, which zip readers
    // look for at the end of the file.
    Bytes truncated(bytes->begin(), bytes->begin() + static_cast<long>(bytes->size() / 2));
    EXPECT_FALSE(Bundle::FromBytes(truncated, "truncated").ok());
}

// A flipped byte in an entry's data leaves the archive's directory intact, so opening succeeds and
// the damage appears only when the entry is read.
TEST(BundleTest, DamagedEntryFailsItsCrcCheck) {
    BundleWriter writer;
    const Bytes picture = Pattern(4000);  // stored uncompressed, so a flipped byte stays readable
    writer.Add("Assets/p.png", picture);
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes.ok());
    // Find the picture's data in the archive and flip one byte of it.
    auto at = std::search(bytes->begin(), bytes->end(), picture.begin(), picture.begin() + 64);
    // Finding the first 64 bytes relies on the picture being stored as is; deflated data would not
    // match.
    ASSERT_NE(at, bytes->end());
    // Offset 100 lies well inside the 4000 bytes of data, and an XOR with a nonzero value is
    // certain to change the byte.
    at[100] ^= std::byte{0x40};

    auto bundle = Bundle::FromBytes(*bytes, "damaged");
    ASSERT_TRUE(bundle.ok()) << bundle.error().message;
    auto read = (*bundle)->Read("Assets/p.png");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, base::Error::Code::BadData);
    EXPECT_FALSE((*bundle)->CheckIntegrity().ok());
}

// Guards against trusting a size field: 64 real bytes must not lead to an allocation of gigabytes.
TEST(BundleTest, EntryClaimingAHugeSizeIsRefusedNotAllocated) {
    BundleWriter writer;
    writer.Add("Assets/p.png", Pattern(64));
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes.ok());
    // Claim 3.75 GiB uncompressed in both the local header and the central directory.
    auto patch = [&](size_t offset) {
        // Zip fields are little-endian, so the bytes 00 00 00 f0 read as 0xf0000000, which is 3.75
        // GiB.
        for (size_t i = 0; i < 4; ++i)
            (*bytes)[offset + i] = static_cast<std::byte>(i == 3 ? 0xf0 : 0x00);
    };
    // The signature that starts an entry in the central directory.
    const std::array<std::byte, 4> central{std::byte{0x50}, std::byte{0x4b}, std::byte{0x01},
                                           std::byte{0x02}};
    auto directory = std::search(bytes->begin(), bytes->end(), central.begin(), central.end());
    ASSERT_NE(directory, bytes->end());
    // The only entry's local header starts at offset 0 of the archive, so the field's offset
    // within the header serves directly.
    patch(22);                                                    // local header: uncompressed size
    patch(static_cast<size_t>(directory - bytes->begin()) + 24);  // central directory entry

    auto bundle = Bundle::FromBytes(*bytes, "bomb");
    // Refusing the archive on opening is as good as refusing the entry on reading, so long as the
    // code is BadData.
    if (!bundle.ok()) {
        EXPECT_EQ(bundle.error().code, base::Error::Code::BadData);
        return;
    }
    auto read = (*bundle)->Read("Assets/p.png");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, base::Error::Code::BadData);
}

TEST(BundleTest, WriterRefusesAnEmptyArchive) {
    BundleWriter writer;
    auto bytes = writer.Finish();
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().code, base::Error::Code::InvalidArgument);
}

}  // namespace
}  // namespace engine
