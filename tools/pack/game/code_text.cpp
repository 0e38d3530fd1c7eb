/*
 * Small text scans for reading C++ source without a parser. WithoutComments goes through the text
 * once as a state machine and overwrites comments in place, so an offset in its result also fits
 * the file. The other two step over words and spaces.
 */
#include "tools/pack/game/code_text.h"

#include <cctype>

namespace quillby::pack {

bool IsWordCharacter(char character) {
    // The cast is needed because isalnum is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

size_t SkipSpaces(std::string_view text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // This is the size of the text if only spaces are left, so callers must check before they
    // index.
    return at;
}

std::string WithoutComments(std::string text) {
    // Literals have states of their own, so that "//" inside a string opens no comment.
    enum class In { Code, String, Character, LineComment, BlockComment } in = In::Code;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (in) {
            case In::Code:
                if (c == '"')
                    in = In::String;
                else if (c == '\'')
                    in = In::Character;
                else if (c == '/' && next == '/')
                    in = In::LineComment;
                else if (c == '/' && next == '*')
                    in = In::BlockComment;
                break;
            case In::String:
            case In::Character:
                // A backslash takes the next character with it, so \" does not close a string. A
                // line's end closes a literal left open, so that it cannot swallow the rest of the
                // file.
                if (c == '\\')
                    ++i;
                else if (c == (in == In::String ? '"' : '\'') || c == '\n')
                    in = In::Code;
                break;
            case In::LineComment:
                if (c == '\n') in = In::Code;
                break;
            case In::BlockComment:
                if (c == '*' && next == '/') {
                    text[i] = text[i + 1] = ' ';
                    ++i;
                    in = In::Code;
                }
                break;
        }
        // Runs after the switch, so the slash that opens a comment is blanked in the same turn.
        // Newlines stay, to keep the line count.
        if ((in == In::LineComment || in == In::BlockComment) && c != '\n') text[i] = ' ';
    }
    return text;
}

}  // namespace quillby::pack
