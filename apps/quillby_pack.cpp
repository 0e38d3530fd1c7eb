/*
 * Offers the content tools as subcommands of one program. Each subcommand's options are bound to
 * local variables, the command line is parsed once, and the chosen subcommand hands its variables
 * to one function of the pack namespace, whose result is the exit code. Exceptions from any of
 * them end up on standard error with exit code 1.
 */
#include <CLI/CLI.hpp>

#include "tools/pack/commands.h"

using namespace quillby;

int main(int argc, char** argv) try {
    CLI::App app("Builds Quillby's content, and shows what it has built. See docs/content.md.");
    app.require_subcommand(1);
    // It is found from the program's folder, not the working directory: for a program in
    // /opt/q/bin it is /opt/q/content. The default source folder, in contrast, is relative to the
    // working directory.
    const Path builtContent = (ProgramFolder() / "../content").lexically_normal();

    Path source = "content";
    Path output = builtContent;
    CLI::App* build = app.add_subcommand("build", "Turn the sources into what the game reads");
    build->add_option("--source", source, "The folder of sources")->capture_default_str();
    build->add_option("--output", output, "The folder to build into")->capture_default_str();

    std::string prefix;
    CLI::App* classes = app.add_subcommand("classes", "List components and assets with their fields");
    classes->add_option("name", prefix, "How their names begin");

    pack::SheetOptions sheet{.contentFolder = builtContent};
    CLI::App* sprites = app.add_subcommand("sprites", "Draw a contact sheet of sprites");
    CLI::App* templates = app.add_subcommand("templates", "Draw a contact sheet of templates");
    // Both commands can write into the same options because only one subcommand is accepted in a
    // run.
    for (CLI::App* command : {sprites, templates}) {
        command->add_option("file", sheet.file, "The PNG file to write")->required();
        command->add_option("names", sheet.names, "How their names begin; by default, all");
        command->add_option("--content", sheet.contentFolder, "The built content")->capture_default_str();
        // The size is parsed as an array first and the callback then copies it, so 200x100 makes a
        // cell of {200, 100}. The callback holds references to locals, which therefore have to
        // outlive the parsing.
        command
            ->add_option_function<std::array<int, 2>>(
                "--cell", [&](auto size) { sheet.cell = {size[0], size[1]}; }, "The size of each picture, as 200x200")
            ->delimiter('x')
            ->check(CLI::Range(16, 4096));
    }
    templates->add_option("--seconds", sheet.seconds, "How long they play first")->capture_default_str();

    std::string shown;
    std::array<int, 2> window{1334, 750};
    CLI::App* show = app.add_subcommand("show", "Run a template in a window");
    show->add_option("name", shown, "The template, such as sample")->required();
    show->add_option("--size", window, "The window's size, as 1024x768")->delimiter('x')->check(CLI::Range(16, 8192));
    Path capture;
    float captureSeconds = 1;
    show->add_option("--capture", capture, "Play off screen and save a PNG of the window instead; needs no display");
    show->add_option("--seconds", captureSeconds, "How long it plays before the capture")->capture_default_str();
    // The suffix is joined to the text of the path, not added as a folder, so /opt/q/content gives
    // /opt/q/content-cache/editor, beside the built content and not inside it.
    pack::LevelCheckOptions check{.tempFolder = builtContent.string() + "-cache/editor"};
    CLI::App* level = app.add_subcommand("level", "Check a level as the editor does, and let the bot play it");
    level->add_option("file", check.file, "The level file")->required();
    level->add_option("--seeds", check.seeds, "A seed, or a range such as 1-200")->capture_default_str();
    level->add_option("--save", check.savedFile, "Write the level as the editor saves it to this file");
    CLI11_PARSE(app, argc, argv);

    if (*build) return pack::BuildContent(source, output);
    // This test has to come before the plain one for show, which is true with --capture as well.
    if (*show && !capture.empty())
        return pack::CaptureTemplate(builtContent, shown, {window[0], window[1]}, captureSeconds, capture);
    if (*show) return pack::ShowTemplate(builtContent, shown, {window[0], window[1]});
    if (*level) return pack::CheckLevel(check);
    if (*classes) return pack::DescribeClasses(prefix);
    // Exactly one subcommand was required, so if it is not sprites, it can only be templates here.
    return *sprites ? pack::DrawSpriteSheet(sheet) : pack::DrawTemplateSheet(sheet);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
