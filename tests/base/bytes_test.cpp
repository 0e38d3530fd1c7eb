/*
 * Checks hashing, encryption, packing and file access from the outside: input is taken through a
 * round trip or compared with a known value, then damaged, and the damage must be refused instead
 * of giving back partial data. Damage comes from cutting, from flipping bits, or from a hook that
 * fails one chosen step of a write. The tests share no state, and those that need a disk work in a
 * temporary folder.
 */
#include <gmock/gmock.h>

#include "base/archive.h"
#include "base/crypto.h"
#include "base/files.h"
#include "tests/support/folders.h"

namespace quillby {
namespace {

TEST(Crypto, MatchesPublishedValues) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THAT(ToHex(Sha256("abc")), testing::StartsWith("ba7816bf8f01cfea"));
    EXPECT_THAT(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")), testing::StartsWith("5bdcc146bf60754e"));
    // One byte needs two padding signs: "f" is 01100110, split into 011001 (Z) and 10 filled up
    // with zeros (g). Three bytes need none.
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // In turn: a length that is no multiple of four, a lone letter whose six bits make no byte,
    // data after the padding, and a sign outside the alphabet.
    for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Z!9v"}) EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Crypto, CipherRefusesDamagedData) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    const std::string cipher = AesEncrypt("the butler did it", key, iv);
    EXPECT_EQ(AesDecrypt(cipher, key, iv), "the butler did it");
    EXPECT_THROW(AesDecrypt(cipher.substr(1), key, iv), CipherError);
    EXPECT_THROW(AesDecrypt(cipher, "short", iv), CipherError);
}

// A cache trusts a file whose hash matches, so a change of any one bit, or of the length, must show.
TEST(Crypto, AQuickHashSeesEveryBitAndTheLength) {
    // Sizes just below, at and above 32 cover the places where a hash that works in blocks would
    // pass from a tail to a whole block.
    for (const std::size_t size : {1, 7, 31, 32, 33, 100}) {
        const std::string bytes(size, 'q');
        const std::uint64_t hash = QuickHash(bytes);
        EXPECT_EQ(QuickHash(std::string(size, 'q')), hash);
        EXPECT_NE(QuickHash(bytes, 1), hash) << size;
        // A hash that fills its last block up with zeros would miss an added zero byte.
        EXPECT_NE(QuickHash(bytes + '\0'), hash) << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                std::string changed = bytes;
                changed[at] = char(changed[at] ^ (1 << bit));
                EXPECT_NE(QuickHash(changed), hash) << size << " " << at << " " << bit;
            }
        }
    }
    EXPECT_NE(QuickHash(""), QuickHash(std::string(1, '\0')));
}

TEST(Archive, UnpacksWhatWasPackedAndRefusesTheRest) {
    // Random bytes hardly shrink, so a cut at 1000 lands inside the packed data, far from its end.
    const std::string bytes = RandomBytes(200'000);
    EXPECT_EQ(Gunzip(Gzip(bytes)), bytes);
    EXPECT_THROW(Gunzip(Gzip(bytes).substr(0, 1000)), ArchiveError);
    // A gzip file may hold members one after another; anything else after the first is damage, not the end.
    EXPECT_EQ(Gunzip(Gzip("the butler ") + Gzip("") + Gzip("did it")), "the butler did it");
    // Twelve bytes hold the ten of a gzip header and only the start of the data, so this second
    // member begins properly and never ends.
    for (const std::string& tail : {std::string("junk"), Gzip("cut").substr(0, 12)}) {
        EXPECT_THROW(Gunzip(Gzip(bytes) + tail), ArchiveError) << testing::PrintToString(tail);
    }

    const ZipEntry entries[] = {{"b/large", bytes, false}, {"a", ""}};
    std::string zip = WriteZip(entries);
    const ZipReader reader(zip);
    EXPECT_THAT(reader.Names(), testing::ElementsAre("b/large", "a"));
    EXPECT_EQ(reader.Read("b/large"), bytes);
    EXPECT_EQ(reader.Read("c"), std::nullopt);
    EXPECT_TRUE(ZipReader(WriteZip({})).Names().empty());

    EXPECT_THROW(ZipReader(zip.substr(0, 1000)), ArchiveError);
    // Byte 1000 lies in the content of "b/large", well past the header in front of it, so the
    // archive keeps its structure and only the content is wrong.
    zip[1000] ^= 1;
    EXPECT_THROW(ZipReader(zip).Read("b/large"), ArchiveError);
}

// A bundle is read from its file as its assets are asked for, rather than held whole in memory.
TEST(Archive, ReadsAFileAsItsEntriesAreAskedFor) {
    const test::TemporaryFolder folder;
    const std::string bytes = RandomBytes(200'000);
    const ZipEntry entries[] = {{"b/large", bytes, false}, {"a", "small"}};
    const std::string zip = WriteZip(entries);
    WriteFileAtomically(folder / "whole.zip", zip);
    WriteFileAtomically(folder / "cut.zip", zip.substr(0, 1000));

    const ZipReader reader = ZipReader::OpenFile(folder / "whole.zip");
    // An open file stays readable on POSIX after its name is removed, so the reads below pass only
    // if the reader holds on to the file and does not open it again by path.
    std::filesystem::remove(folder / "whole.zip");
    EXPECT_THAT(reader.Names(), testing::ElementsAre("b/large", "a"));
    EXPECT_EQ(reader.Read("b/large"), bytes);
    EXPECT_EQ(reader.Read("a"), "small");
    EXPECT_EQ(reader.Read("c"), std::nullopt);
    for (const char* name : {"cut.zip", "missing.zip"}) {
        EXPECT_THROW(ZipReader::OpenFile(folder / name), ArchiveError) << name;
    }
}

TEST(Files, AnAtomicWriteThatFailsLeavesTheOldFile) {
    using enum FileFaults::Step;
    const test::TemporaryFolder folder;
    const Path path = folder / "new/save";
    WriteFileAtomically(path, "old");
    for (const FileFaults::Step failing : {Open, Write, Flush, Rename}) {
        // The fault is still set when the file is read back below, so it must strike writing
        // alone.
        const FileFaults faults([=](FileFaults::Step step, const Path&) { return step == failing; });
        EXPECT_THROW(WriteFileAtomically(path, "newer"), FileError);
        EXPECT_EQ(ReadFile(path), "old");
    }
}

// A folder may hold what cannot be looked at, such as a link that leads back to itself: that is left out, as a missing
// folder is, and the rest is listed.
TEST(Files, AListPassesOverWhatCannotBeLookedAt) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "a/first.bundle", "");
    WriteFile(folder / "b/second.bundle", "");
    // The target is relative to the link's own folder, so "a/loop" leads to itself and cannot be
    // resolved.
    std::filesystem::create_symlink("loop", folder / "a/loop");
    EXPECT_THAT(ListFiles(folder.Path(), ".bundle"),
                testing::ElementsAre(folder / "a/first.bundle", folder / "b/second.bundle"));
    EXPECT_THAT(ListFiles(folder / "missing"), testing::IsEmpty());
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
    EXPECT_TRUE(IsContainedPath("levels/pack..1.zip"));
    // "a/../../b" goes down one level and up two, which ends outside. Two dots within a longer
    // name, as in "pack..1.zip" above, climb nowhere.
    for (const char* name : {"", "/etc/passwd", "a/../../b", "..", "a\\b", "a\nb"}) {
        EXPECT_FALSE(IsContainedPath(name)) << name;
    }
}

}  // namespace
}  // namespace quillby
