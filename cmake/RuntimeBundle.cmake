# The runtime travels on a CD with what it loads (tools/bundle-runtime.py):
# the files a CD carries keep no debug information, and the runtime's folder
# in the build holds them as generation copies them.

# Moves the debug information of target into <file>.debug beside it, where
# debuggers and sanitizers still find it through the file's debug link.
function(kalvora_split_debug_info target)
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_STRIP} --strip-unneeded ${file}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${file}.debug ${file}
    VERBATIM)
endfunction()

# Lays out <runtime's folder>/linux/: the libraries, Qt plug-ins, fonts,
# sound font, translation and licence texts that the runtime and its
# plug-ins carry.
function(kalvora_add_runtime_bundle)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(PATCHELF patchelf REQUIRED)
  find_file(KALVORA_SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH REQUIRED)
  set(translation ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_pl.qm)
  set(script ${PROJECT_SOURCE_DIR}/tools/bundle-runtime.py)
  set(system_list ${PROJECT_SOURCE_DIR}/cmake/system-libraries.txt)
  set(stamp ${CMAKE_BINARY_DIR}/runtime-bundle.size)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND Python3::Interpreter ${script}
      --folder $<TARGET_FILE_DIR:orvanta> --program $<TARGET_FILE_NAME:orvanta>
      --plugin $<TARGET_FILE:mpegdll> $<TARGET_FILE:unzdll> $<TARGET_FILE:unrar>
               $<TARGET_FILE:kalvora_devicesink>
      --loads ${KALVORA_FLUIDSYNTH_FILE}
      --qt-plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}
      # The desktop's window systems, and offscreen for tests and servers.
      # Widgets draw into shared memory: Wayland's GL buffers stay out.
      --qt-kind platforms/libqxcb.so platforms/libqwayland-generic.so platforms/libqoffscreen.so
                xcbglintegrations wayland-shell-integration wayland-decoration-client
      # Typing with dead keys and input methods; the pictures Qt reads.
                platforminputcontexts imageformats
      --system-list ${system_list}
      --fonts fonts-liberation2 fonts-dejavu-core
      --sound-font ${KALVORA_SOUND_FONT}
      --translation ${translation}
      --stamp ${stamp}
    DEPENDS orvanta mpegdll unzdll unrar kalvora_devicesink ${script} ${system_list}
    COMMENT "Laying out the libraries the runtime carries"
    VERBATIM)
  add_custom_target(runtime_bundle ALL DEPENDS ${stamp})
endfunction()
