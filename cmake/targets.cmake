# How a folder becomes a library, a program or a test program. All of them take:
#
#   SOURCES files...    default: every .cpp in and below FOLDERS
#   FOLDERS folders...  default: the calling folder
#   LINK targets...     what the headers need
#   PRIVATE targets...  what only the sources need
#   PACKAGES names...   pkg-config packages that only the sources need
#   WHOLE targets...    libraries linked whole, because their classes register themselves and nothing names them
#   PRECOMPILED target  whose precompiled header to reuse; default: precompiled, that of the standard library

# quillby_precompiled(name HEADERS...) makes a target whose precompiled header others reuse. A header is named by
# its path below the checkout, <cmake/precompiled.h>, so that the header which wraps them reads the same in every
# checkout. The precompiled file names the checkout's paths inside it, so the compiler cache hashes the stand-in
# beside it instead: each file that loads it lists every header in it among its own includes, and the cache hashes
# those and the flags, so the stand-in only has to be there. It says how the precompiled file was made where the
# flags of the files that load it do not.
#
# With QUILLBY_PRECOMPILED_CODE, the inline functions of a precompiled header, and the templates that it instantiates,
# are compiled once, into an object of their own (name_code) that each program linking a file that loads it links as
# well, and no file that loads it makes their code again. The object's functions are weak, as each file's copies would
# be, so that a program may link the objects of several precompiled headers that share headers. The compiler cache
# does not take a precompiled file as its input, so the object is compiled again in each build folder.
option(QUILLBY_PRECOMPILED_CODE "Compile the code of each precompiled header once, into an object of its own" OFF)
if(QUILLBY_PRECOMPILED_CODE)
    list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -fpch-codegen)
    # A precompiled header may then instantiate what many of the files that load it would (cmake/precompiled_game.h).
    add_compile_definitions(QUILLBY_PRECOMPILED_CODE)
    # The object holds every inline function of its headers, used or not, and a few of the standard library's call
    # what the library keeps to itself (a path's private constructor), so a program keeps only the code it reaches.
    add_link_options(-Wl,--gc-sections)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
function(quillby_precompiled name)
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set(pch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
    set(stand_in "The headers of this precompiled file are hashed with each file that loads it.\n")
    if(QUILLBY_PRECOMPILED_CODE)
        string(APPEND stand_in "Its code is compiled once, into an object of its own.\n")
        # The flags that make code, as every file is compiled with them; the precompiled file holds the rest.
        separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
        set(options "$<FILTER:$<TARGET_PROPERTY:${name},COMPILE_OPTIONS>,EXCLUDE,^SHELL:>")
        add_custom_command(OUTPUT ${pch}.o
            COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${options} -std=c++${CMAKE_CXX_STANDARD} -c ${pch} -o ${pch}.o
            DEPENDS ${pch} ${name} COMMAND_EXPAND_LISTS VERBATIM
            COMMENT "Compiling the code of precompiled header ${name}")
        add_library(${name}_code STATIC ${pch}.o)
        set_target_properties(${name}_code PROPERTIES LINKER_LANGUAGE CXX)
    else()
        add_library(${name}_code INTERFACE)
    endif()
    file(CONFIGURE OUTPUT ${pch}.sum CONTENT "${stand_in}")
endfunction()

# One precompiled header serves every target, so targets add no flags of their own.
quillby_precompiled(precompiled <cmake/precompiled.h>)
target_link_libraries(precompiled PRIVATE fmt::fmt)

function(quillby_configure target)
    cmake_parse_arguments(ARG "" "PRECOMPILED" "SOURCES;FOLDERS;LINK;PRIVATE;PACKAGES;WHOLE" ${ARGN})
    if(NOT ARG_SOURCES)
        if(NOT ARG_FOLDERS)
            set(ARG_FOLDERS .)
        endif()
        list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
        file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${ARG_FOLDERS})
    endif()
    if(NOT ARG_PRECOMPILED)
        set(ARG_PRECOMPILED precompiled)
    endif()
    target_sources(${target} PRIVATE ${ARG_SOURCES} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_precompile_headers(${target} REUSE_FROM ${ARG_PRECOMPILED})
    target_link_libraries(${target} PUBLIC fmt::fmt ${ARG_LINK} PRIVATE ${ARG_PRIVATE} ${ARG_PRECOMPILED}_code)

    foreach(package IN LISTS ARG_PACKAGES)
        pkg_check_modules(${package} REQUIRED QUIET ${package})
        target_include_directories(${target} SYSTEM PRIVATE ${${package}_INCLUDE_DIRS})
        target_link_libraries(${target} PRIVATE ${${package}_LINK_LIBRARIES})
    endforeach()

    if(ARG_WHOLE)
        target_link_libraries(${target} PRIVATE ${ARG_WHOLE})
        if(QUILLBY_PROFILE)
            # Their objects are linked as such: CMake names a library again where a later one needs it, and gold, which
            # the build by the profile links with, would take a library linked whole twice.
            foreach(library IN LISTS ARG_WHOLE)
                target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
            endforeach()
        else()
            list(JOIN ARG_WHOLE "," whole)
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${whole}")
        endif()
    endif()
endfunction()

function(quillby_library name)
    add_library(${name} STATIC)
    quillby_configure(${name} ${ARGN})
endfunction()

function(quillby_program name)
    add_executable(${name})
    quillby_configure(${name} ${ARGN})
    if(QUILLBY_SANITIZERS MATCHES address)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_suppressions.cpp)
    endif()
    if(QUILLBY_SANITIZERS MATCHES thread)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/thread_sanitizer_suppressions.cpp)
    endif()
endfunction()

# A GoogleTest program. CTest runs it as SHARDS processes (default 1), each stopped if it hangs. PRECOMPILED is
# precompiled_tests, or precompiled_game_tests for a program of the game's. Each test named in ALONE runs as a process
# of its own beside the shards, which leave it out, so that one long test does not hold up the tests sharded with it;
# an ALONE name that matches no test fails. COST, the seconds that a shard takes under the sanitizers, lets CTest start
# the longest first (an ALONE test counts as the longest).
function(quillby_tests name)
    cmake_parse_arguments(ARG "" "SHARDS;PRECOMPILED;COST" "ALONE" ${ARGN})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    if(NOT ARG_PRECOMPILED)
        set(ARG_PRECOMPILED precompiled_tests)
    endif()
    if(NOT ARG_COST)
        set(ARG_COST 10)
    endif()
    quillby_program(${name} ${ARG_UNPARSED_ARGUMENTS} PRECOMPILED ${ARG_PRECOMPILED})
    target_link_libraries(${name} PRIVATE test_support GTest::gmock_main)
    set(filter)
    if(ARG_ALONE)
        list(JOIN ARG_ALONE ":" alone)
        set(filter --gtest_filter=-${alone})
    endif()
    foreach(shard RANGE 1 ${ARG_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_brief=1 ${filter})
        set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 900 COST ${ARG_COST}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
    foreach(test IN LISTS ARG_ALONE)
        add_test(NAME ${name}.${test} COMMAND ${name} --gtest_brief=1 --gtest_filter=${test})
        set_tests_properties(${name}.${test} PROPERTIES TIMEOUT 900 COST 1000
            FAIL_REGULAR_EXPRESSION "PASSED  \\] 0 tests")
    endforeach()
endfunction()

# A Google Benchmark program; its figures mean something in the `release` preset.
function(quillby_benchmark name)
    quillby_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE test_support benchmark::benchmark_main)
endfunction()

# A libFuzzer program. Outside the `fuzz` preset it is built all the same, so that it cannot rot.
function(quillby_fuzzer name)
    quillby_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE test_support)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
