# Every outside library, as an imported target named PkgConfig::<first word>.
find_package(PkgConfig REQUIRED)

foreach(library IN ITEMS
    "box2d;box2d" "cli11;CLI11" "curl;libcurl" "egl;egl" "fmt;fmt" "freetype;freetype2" "fribidi;fribidi"
    "gles;glesv2" "glm;glm" "harfbuzz;harfbuzz" "json;nlohmann_json" "openal;openal" "png;libpng" "rsvg;librsvg-2.0" "sdl;sdl2"
    "sdl_image;SDL2_image" "stb;stb" "x11;x11")
  list(POP_FRONT library name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${library})
endforeach()

if(ZIBO_CHECK)
  find_package(GTest REQUIRED)
  pkg_check_modules(httplib REQUIRED QUIET IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(crypto REQUIRED QUIET IMPORTED_TARGET libcrypto)
else()
  find_package(benchmark REQUIRED)
  # The game's frames make and free many small blocks, as a sort's lists and a landing's judge: this allocator serves
  # them faster and keeps them closer together than the C library's. The sanitizers bring an allocator of their own.
  pkg_check_modules(jemalloc REQUIRED QUIET IMPORTED_TARGET jemalloc)
  link_libraries(PkgConfig::jemalloc)
  add_compile_definitions(ZIBO_JEMALLOC)
endif()

foreach(font IN ITEMS Andika-Regular Andika-Bold NotoSansArabic-Regular NotoSansArabic-Bold)
  find_file(FONT_${font} ${font}.ttf REQUIRED PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES truetype/andika truetype/noto noto TTF)
  list(APPEND FONT_FILES ${FONT_${font}})
endforeach()
list(JOIN FONT_FILES ":" font_files)
set(FONT_FILES_DEFINITION ZIBO_FONT_FILES="${font_files}")

# GLM's vectors start at zero, like every other value here.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
