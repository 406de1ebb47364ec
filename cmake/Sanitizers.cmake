# Applies the SANITIZE list (for example "address,undefined") to everything built here.
if(SANITIZE)
  set(_sy_san_flags -fsanitize=${SANITIZE} -fno-omit-frame-pointer)
  if(SANITIZE MATCHES "undefined")
    list(APPEND _sy_san_flags -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${_sy_san_flags})
  add_link_options(-fsanitize=${SANITIZE})
endif()
