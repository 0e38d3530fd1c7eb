# The compiler, and the flags that every target shares.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Quillby needs clang 19 or later, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: older compilers "
        "free temporaries twice in coroutines. Run ./play, or configure with a preset (cmake --preset release).")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths below the checkout are hashed relative to it, so that a second checkout of the project hits the same cache.
    # The precompiled header names the checkout inside it, so the cache hashes the stand-in beside it instead
    # (cmake/targets.cmake); the headers that it holds are hashed all the same, from each file's list of includes.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
# Every file loads the precompiled header by its path below the build folder, which the cache hashes relative to the
# checkout; the header itself is in the precompiled file, so it is not named again by an absolute path.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

# A library lists its objects rather than holding copies of them, so that a change to one file of the game does not
# write hundreds of megabytes again before the link.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
# The build by the profile links with gold instead (below).
find_program(MOLD mold)
if(MOLD AND NOT QUILLBY_PROFILE)
    add_link_options(-fuse-ld=mold)
    # This linker finds the symbols in a library's objects itself, so the library needs no index of them.
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcS --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qS --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_FINISH "")
endif()

# Fused multiply-add would make a level play differently from one processor to the next. Paths in the code and its
# line tables are relative to the checkout, so that the same object serves every checkout.
add_compile_options(-ffp-contract=off -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= "SHELL:-Xclang -fno-pch-timestamp")
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)

# What a run of the rules executes most, counted by scripts/train_profile, so that the compiler lays out and inlines
# for it, across files too, which it does once the linker has the whole program. Only the rules and what their games
# run through are compiled so (quillby_optimize_by_profile); the rest is compiled at once to machine code, so that the
# optimizing link of a program has only the rules to optimize again. Code that has changed since the count is compiled
# as without it.
set(QUILLBY_PROFILE "" CACHE FILEPATH "A profile of the rules at play to optimize by")
if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache_home $ENV{XDG_CACHE_HOME})
else()
    set(cache_home $ENV{HOME}/.cache)
endif()
set(QUILLBY_LINK_CACHE ${cache_home}/quillby-build/linked-code CACHE PATH
    "Where the optimizing linker keeps the code that it made, for the next link of any checkout")
if(QUILLBY_PROFILE)
    # The code that runs often side by side, and the code that never does out of its way. A program linked again
    # reuses the code made for the files that have not changed, from any checkout, since the code is named by what
    # went into it; the oldest of that is dropped past 2 GB. Its programs hold both optimized code for the linker and
    # machine code, which mold 1.10 cannot mix: it drops a function of the rules when the only call to it is in
    # machine code taken from a library.
    add_link_options(-fuse-ld=gold -flto=thin -Wl,-z,keep-text-section-prefix
        -Wl,--plugin-opt=cache-dir=${QUILLBY_LINK_CACHE} -Wl,--plugin-opt=cache-policy=cache_size_bytes=2g)
endif()

# quillby_optimize_by_profile(TARGET...) compiles the targets by the profile, and leaves their code for the linker to
# optimize across files; without a profile it does nothing.
function(quillby_optimize_by_profile)
    if(NOT QUILLBY_PROFILE)
        return()
    endif()
    # Ninja compiles in the build folder, so the profile is named from there, as the same words in every checkout.
    set(profile ${QUILLBY_PROFILE})
    if(CMAKE_GENERATOR MATCHES Ninja)
        file(RELATIVE_PATH profile ${PROJECT_BINARY_DIR} ${QUILLBY_PROFILE})
    endif()
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -flto=thin -fprofile-instr-use=${profile}
            -Wno-profile-instr-out-of-date -Wno-profile-instr-unprofiled)
        # A new profile compiles them again, as a change of flags would.
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        list(TRANSFORM sources PREPEND ${folder}/ REGEX "^[^/]")
        set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${QUILLBY_PROFILE})
    endforeach()
endfunction()

# The release build compiles the biggest libraries a batch of files at a time, so that what the files of a batch share,
# their headers and the templates that they instantiate, is compiled and optimized once for the batch rather than once
# for each file: sixteen files halve the time of compiling them one by one, and larger batches save little more while
# each compile takes more memory. A file's local names are then seen by the others of its batch, so they must not clash.
option(QUILLBY_UNITY_BUILD "Compile the biggest libraries in batches of files" OFF)
set(QUILLBY_UNITY_BATCH 16 CACHE STRING "Files in each batch of QUILLBY_UNITY_BUILD")
function(quillby_unity_build)
    if(QUILLBY_UNITY_BUILD)
        set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUILLBY_UNITY_BATCH})
    endif()
endfunction()

set(QUILLBY_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
if(QUILLBY_SANITIZERS)
    add_compile_options(-fsanitize=${QUILLBY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUILLBY_SANITIZERS})
endif()

option(QUILLBY_FUZZ "Build the fuzzers, and instrument all code for them" OFF)
if(QUILLBY_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
