# The Serbian interface (included by the window's CMakeLists). tessel_sr_Latn.ts is written by hand; the Cyrillic
# translation is made from it at build time by transliteration, so the two
# never drift. `cmake --build . --target tessel_lupdate` refreshes the Latin
# file from the sources.
find_program(TESSEL_LUPDATE NAMES lupdate-qt6 lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}
             /usr/lib/qt6/bin REQUIRED)
find_program(TESSEL_LRELEASE NAMES lrelease-qt6 lrelease
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)

set(latin_ts ${CMAKE_CURRENT_LIST_DIR}/tessel_sr_Latn.ts)
set(translations_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
set(cyrillic_ts ${translations_dir}/tessel_sr_Cyrl.ts)
# What lupdate reads: the window's sources and the records layer, whose
# messages and parameter list items are marked for translation (the
# translation test runs it too).
set(TESSEL_LUPDATE_ARGS
    -silent -no-obsolete -locations none -I ${PROJECT_SOURCE_DIR}/src -source-language en
    ${PROJECT_SOURCE_DIR}/src/app ${PROJECT_SOURCE_DIR}/src/records
    CACHE INTERNAL "lupdate's arguments")

add_executable(tessel-ts-cyrillic ${CMAKE_CURRENT_LIST_DIR}/ts_cyrillic.cpp)
target_link_libraries(tessel-ts-cyrillic PRIVATE tessel_util)

add_custom_command(
  OUTPUT ${cyrillic_ts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${translations_dir}
  COMMAND tessel-ts-cyrillic ${latin_ts} ${cyrillic_ts}
  DEPENDS tessel-ts-cyrillic ${latin_ts}
  COMMENT "Transliterating the Serbian translation to Cyrillic")
foreach(script Latn Cyrl)
  if(script STREQUAL "Latn")
    set(ts ${latin_ts})
  else()
    set(ts ${cyrillic_ts})
  endif()
  set(qm ${translations_dir}/tessel_sr_${script}.qm)
  add_custom_command(
    OUTPUT ${qm}
    COMMAND ${TESSEL_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Building tessel_sr_${script}.qm")
  list(APPEND TESSEL_QM_FILES ${qm})
endforeach()

# The .ts files go in as well: switching language at run time finds a shown
# caption's English source in them.
set_source_files_properties(${TESSEL_QM_FILES} ${cyrillic_ts} PROPERTIES GENERATED TRUE)
qt_add_resources(tessel_app "translations" PREFIX "/i18n" BASE ${translations_dir} FILES
                 ${TESSEL_QM_FILES} ${cyrillic_ts})
qt_add_resources(tessel_app "translation_sources" PREFIX "/i18n" BASE ${CMAKE_CURRENT_LIST_DIR}
                 FILES ${latin_ts})
add_custom_target(
  tessel_lupdate
  COMMAND ${TESSEL_LUPDATE} ${TESSEL_LUPDATE_ARGS} -target-language sr_Latn -ts ${latin_ts}
  COMMENT "Refreshing the Serbian translation's sources")
