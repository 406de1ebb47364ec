/* A stand-in for the eSpeak program in the key-to-speech benchmark: it appends the moment it
   started (CLOCK_MONOTONIC, nanoseconds) to the file named by SY_BENCH_STARTS, then stays
   until it is killed, as a program speaking a long answer would. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = getenv("SY_BENCH_STARTS");
    FILE* file = path ? fopen(path, "a") : NULL;
    if (file)
    {
        fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fclose(file);
    }
    sleep(30);
    return 0;
}
